#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

// Plays one clip at a time on its object, keeping time on the scaled clock so that its state
// is right with or without sound: a clip that does not loop stops once its length has passed,
// and neither the global pause nor a time scale of 0 lets time pass.
class AudioPlayer : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0 to 1; a change reaches the sound at the next frame
    bool loop = false;    // read when Play() starts the clip

    // Starts `clip` from its beginning (cutting what played before). A disabled player, or one
    // without a clip, stays silent.
    void Play();
    void Pause();
    // Goes on from where Pause() stopped.
    void UnPause();
    void Stop();

    // Sounding now: started, not paused (on its own or by the global pause), not ended.
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }
    // Seconds into the clip.
    float Time() const { return _time; }

    void Describe(FieldVisitor& fields) override;
    void DescribeState(Json& state) const override;

  protected:
    void Update(float deltaTime) override;
    void OnDisable() override { Stop(); }

  private:
    enum class State { Stopped, Playing, Paused };

    State _state = State::Stopped;
    float _time = 0.0f;
    bool _looping = false;
    float _appliedVolume = 1.0f;
    std::shared_ptr<const AudioClip> _playing;
    AudioSystem::Voice _voice;
};

}  // namespace engine
