#pragma once

#include <string>
#include <vector>

#include "localization/Translation.h"
#include "localization/TranslationAudio.h"

// A visiting character: its figure and the lines it speaks at the door, in order.
class CharacterCFG {
  public:
    // One spoken line: its subtitle per language and its voice per language.
    class Monologue {
      public:
        std::vector<Translation> Translations;
        std::vector<TranslationAudio> Audios;
    };

    std::string Sprite;  // picture
    std::vector<Monologue> Monologues;
};
