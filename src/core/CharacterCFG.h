#pragma once

#include <string>
#include <vector>

#include "localization/Translation.h"
#include "localization/TranslationAudio.h"

namespace engine {
class FieldVisitor;
}

// A visiting character: its figure and the lines it speaks at the door, in order.
class CharacterCFG {
  public:
    // One spoken line: its subtitle per language and its voice per language.
    class Monologue {
      public:
        std::vector<Translation> Translations;
        std::vector<TranslationAudio> Audios;

        // Translations is required; Audios may be left out, which is no voice.
        void Describe(engine::FieldVisitor& f);
    };

    std::string Sprite;  // picture
    std::vector<Monologue> Monologues;

    // Both fields are required.
    void Describe(engine::FieldVisitor& f);
};
