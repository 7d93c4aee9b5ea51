#pragma once

#include <memory>

#include "core/EndingCFG.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"
#include "localization/LocalizationText.h"

namespace engine {
class AudioClip;
}

class Night;

// The end of a lost night: the ending's picture and text, a restart, and once a night a continue
// for an advertisement.
class GameOverPanel : public engine::Component {
  public:
    // Shows the ending of `night` and resumes it on a continue.
    void Follow(Night& night);
    engine::Ref<engine::Button> ContinueButton;  // optional: without it, restart only
    engine::Ref<engine::Button> RestartButton;
    // The voice line played when the panel shows: authored, or the ending's.
    std::shared_ptr<const engine::AudioClip> GopnikVoice;
    // The panel's own ending (the bullies'), shown with its voice in the current language each
    // time the panel shows; one without descriptions leaves the panel to the ending it is given.
    EndingCFG Ending;
    // Plays the voice line; the panel puts it on its own object when it is created, so that no
    // layout has to.
    engine::Ref<engine::AudioPlayer> AudioSource;
    engine::Ref<engine::ImageView> View;
    engine::Ref<engine::TextLabel> Description;
    engine::Ref<LocalizationText> LocText;  // keeps Description in the current language

    // Prepares the panel for an ending; one without a description falls back to the default.
    void TrySetCFG(const EndingCFG& cfg);
    // The night again, from the last save, in a freshly loaded scene.
    void Restart();
    // Play goes on, once a rewarded advertisement has been watched.
    void Continue();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Weak<Night> _night;
    // The voice line follows the sound flag.
    void ApplySound();
};
