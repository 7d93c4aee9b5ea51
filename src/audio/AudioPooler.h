#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

// The sounds of the night: voices, footsteps, clicks and the short sounds of verdicts. The sounds
// themselves are still to come, so for now every operation is silent.
class AudioPooler : public engine::Component {
  public:
    // Puts the clip into the speaker and plays it.
    void Speak(const std::shared_ptr<const engine::AudioClip>& /*clip*/) {}
    // Pauses the speaker and the footsteps.
    void Pause() {}
    void ExitPause() {}
    void StartStep() {}
    void StopStep() {}
    void WrongPlay() {}
    void TruthPlay() {}
    void TreatPlay() {}
    void ScannerPlay() {}
    void ClickPlay() {}
    // Plays a clip on the effects player, cutting what played there.
    void EffectPlay(const std::shared_ptr<const engine::AudioClip>& /*clip*/) {}
};
