#pragma once

#include <memory>

#include "localization/Language.h"

namespace engine {
class AudioClip;
}

// One language's voice clip of a localized line; the clip may be none.
struct TranslationAudio {
    Language language = Language::Unknown;
    std::shared_ptr<const engine::AudioClip> Audio;
};
