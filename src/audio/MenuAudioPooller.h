#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class AudioClip;
}

// The main menu's music and the click of its buttons, following the sound switch and the
// player's volumes. The music plays once its load completes.
class MenuAudioPooller : public engine::Component {
  public:
    // The menu music's volume while sound is on, before the player's own music volume.
    static constexpr float MusicVolume = 0.1f;

    std::shared_ptr<const engine::AudioClip> Click;
    std::string Music;  // asset reference, loaded when the scene starts
    engine::Ref<engine::AudioPlayer> AudioSource;
    engine::Ref<engine::AudioPlayer> AudioSourceMusic;
    engine::RefList<engine::Button> Buttons;

    void Describe(engine::FieldVisitor& fields) override;
    void DescribeState(engine::Json& state) const override;

  protected:
    void Start() override;

  private:
    void SetVolume();
    void ClickPlay();

    bool _musicLoaded = false;
};
