#pragma once

#include <string>
#include <vector>

#include "localization/Translation.h"
#include "localization/TranslationAudio.h"

namespace engine {
class FieldVisitor;
}

// How a story ends when a false guest gets into the party; with no descriptions it counts as no
// ending of its own and the default ending is shown instead.
class EndingCFG {
  public:
    std::vector<Translation> Descriptions;
    std::string Sprite;  // picture
    std::vector<TranslationAudio> AudioClip;

    // Every field is required; an empty Descriptions list is no ending of its own.
    void Describe(engine::FieldVisitor& f);
};
