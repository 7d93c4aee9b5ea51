#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/io/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/time/Scheduler.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

class Night;

// The sounds of the night: background music picked at random, footsteps, voices, button clicks
// and the short sounds of verdicts, treats, the scanner and the bobblehead. Follows the sound
// switch and the player's volumes.
class AudioPooler : public engine::Component {
  public:
    // Plays the verdicts of `night` as they are given.
    void Follow(Night& night);
    std::vector<std::string> _musicRefs;  // background tracks, loaded when the scene starts
    // The tracks loaded so far, in the order their loading completed.
    std::vector<std::shared_ptr<const engine::AudioClip>> AudioClipsPhone;
    engine::Ref<engine::AudioPlayer> AudioSourcePhone;
    float PhoneVolume = 0.1f;
    float StepVolume = 0.5f;
    float AudioClipsPhoneDelay = 0.5f;
    bool IsAutoMusicStart = false;
    engine::Ref<engine::AudioPlayer> AudioSourceSpeaker;
    std::shared_ptr<const engine::AudioClip> Step;
    engine::Ref<engine::AudioPlayer> AudioSourceSteper;
    std::shared_ptr<const engine::AudioClip> Click;
    engine::Ref<engine::AudioPlayer> AudioSourceButton;
    std::shared_ptr<const engine::AudioClip> Scanner;
    std::shared_ptr<const engine::AudioClip> Bobblehead;
    std::shared_ptr<const engine::AudioClip> Treat;
    std::shared_ptr<const engine::AudioClip> WrongClip;
    std::shared_ptr<const engine::AudioClip> TruthClip;
    engine::Ref<engine::AudioPlayer> AudioSourceFun;

    void Describe(engine::FieldVisitor& fields) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void DescribeState(engine::Json& state) const override;

    // Puts the clip into the speaker and plays it; nothing for no clip.
    void Speak(const std::shared_ptr<const engine::AudioClip>& clip);
    // Pauses the speaker and the footsteps; music and effects go on.
    void Pause();
    // Resumes what the last Pause() stopped while it sounded: a voice that had ended, or steps
    // already stopped because nobody walked, stay as they are.
    void ExitPause();
    void StartStep();
    void StopStep();
    void WrongPlay() { EffectPlay(WrongClip); }
    void TruthPlay() { EffectPlay(TruthClip); }
    void TreatPlay() { EffectPlay(Treat); }
    void ScannerPlay() { EffectPlay(Scanner); }
    void BobbleheadPlay() { EffectPlay(Bobblehead); }
    void ClickPlay();
    // Plays a clip on the effects player, cutting what played there.
    void EffectPlay(const std::shared_ptr<const engine::AudioClip>& clip);
    // Starts a random track, or stops the one playing.
    void PlayRandomTrek();
    // Applies the sound switch and the player's volumes to the five players.
    void SetVolume();
    bool IsPlayingPhone() const { return _isPlayingPhone; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Weak<Night> _night;
    void SubscribeButtons();
    void Sound(engine::Button* button, void (AudioPooler::*play)());

    // The music's own draws, so that when the tracks finish loading never changes the game's.
    engine::Random _random;
    engine::RoutineHandle _currentDelayRoutine;
    bool _hasDelayRoutine = false;
    bool _isPlayingPhone = false;
    // What the last Pause() stopped while it sounded, for ExitPause().
    bool _pausedSpeaker = false;
    bool _pausedSteps = false;
};
