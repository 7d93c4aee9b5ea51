/*
 * Plays the gameplay scene's music, speech, footsteps, clicks and effects, each on a player of its
 * own so that one does not cut off another. Awake sets the players up, and Start attaches the
 * buttons, the volume and the night's events and begins loading the music. Tracks arrive one by
 * one in AudioClipsPhone; PlayRandomTrek picks from those present and schedules its own next call.
 * _isPlayingPhone and _hasDelayRoutine describe that music cycle and have to change together with
 * it.
 */
#include "audio/AudioPooler.h"

#include "audio/SoundSetting.h"
#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
#include "room/EntryPoint.h"
#include "shop/Headshaker.h"

namespace {

using Kind = SoundVolumes::Kind;

void Put(engine::AudioPlayer* player, const std::shared_ptr<const engine::AudioClip>& clip) {
    if (player != nullptr) {
        // Stopped first so that a sound still playing starts over from the beginning with the new
        // clip.
        player->Stop();
        player->clip = clip;
        player->Play();
    }
}

// Pauses `player`; whether it was under way (started and not paused on its own: the focus
// pause, which holds every sound, does not count).
bool PauseSounding(engine::AudioPlayer* player) {
    if (player == nullptr || player->IsPaused()) {
        return false;
    }
    player->Pause();
    // Read back after Pause rather than assumed, because a player that was never started has
    // nothing to pause.
    return player->IsPaused();
}

}  // namespace

void AudioPooler::Describe(engine::FieldVisitor& fields) {
    fields.AssetList("_musicRefs", _musicRefs, "audio clip");
    fields.Field("AudioSourcePhone", AudioSourcePhone);
    fields.Field("PhoneVolume", PhoneVolume);
    fields.Field("StepVolume", StepVolume);
    fields.Field("AudioClipsPhoneDelay", AudioClipsPhoneDelay);
    fields.Field("IsAutoMusicStart", IsAutoMusicStart);
    fields.Field("AudioSourceSpeaker", AudioSourceSpeaker);
    fields.Clip("Step", Step);
    fields.Field("AudioSourceSteper", AudioSourceSteper);
    fields.Clip("Click", Click);
    fields.Field("AudioSourceButton", AudioSourceButton);
    fields.Clip("Scanner", Scanner);
    fields.Clip("Bobblehead", Bobblehead);
    fields.Clip("Treat", Treat);
    fields.Clip("WrongClip", WrongClip);
    fields.Clip("TruthClip", TruthClip);
    fields.Field("AudioSourceFun", AudioSourceFun);
    fields.Operation("PlayRandomTrek", [this] { PlayRandomTrek(); });
    fields.Operation("ExitPause", [this] { ExitPause(); });
}

void AudioPooler::CheckAuthored(std::vector<std::string>& problems) const {
    // Iterates over addresses so that the comparison below can tell which field is at fault and
    // name it.
    for (const auto* volume : {&PhoneVolume, &StepVolume}) {
        if (*volume < 0.0f || *volume > 1.0f) {
            problems.push_back(
                (volume == &PhoneVolume ? "PhoneVolume" : std::string("StepVolume")) +
                ": a volume goes from 0 to 1");
        }
    }
    if (AudioClipsPhoneDelay < 0.0f) {
        problems.push_back("AudioClipsPhoneDelay: a pause cannot be negative");
    }
}

void AudioPooler::DescribeState(engine::Json& state) const {
    state["tracks"] = AudioClipsPhone.size();
    state["playingMusic"] = _isPlayingPhone;
}

void AudioPooler::Awake() {
    // Seeded from the engine, so the order of the tracks follows from the engine's seed.
    _random.Seed(GetEngine().Seed());
    // The players' own settings, before anything can play on them.
    if (AudioSourceSpeaker) {
        AudioSourceSpeaker->loop = false;
    }
    if (AudioSourceSteper) {
        AudioSourceSteper->loop = true;
        AudioSourceSteper->clip = Step;
    }
    if (AudioSourceButton) {
        AudioSourceButton->loop = false;
        AudioSourceButton->clip = Click;
    }
}

void AudioPooler::Start() {
    SubscribeButtons();
    // Applied once by hand, as the listener below hears only later changes.
    SetVolume();
    if (SoundSetting* sound = SoundSetting::Instance()) {
        Listen(sound->Changed, [this] { SetVolume(); });
    }
    if (Night* controller = _night.Get()) {
        Listen(controller->WrongAction, [this] { WrongPlay(); });
        Listen(controller->TruthAction, [this] { TruthPlay(); });
    }
    for (const std::string& reference : _musicRefs) {
        // Each track loads on its own and joins the list in order of arrival, so the music need
        // not wait for the whole list.
        GetEngine().Audio().LoadClipAsync(
            reference, [this, life = std::weak_ptr<bool>(Life())](
                           std::shared_ptr<const engine::AudioClip> clip) {
                // The load can finish after this component is gone. The life token is therefore
                // checked before anything touches `this`, both for having expired and for having
                // been set to false.
                const auto alive = life.lock();
                if (!alive || !*alive || !clip) {
                    return;  // a failed load adds nothing
                }
                AudioClipsPhone.push_back(std::move(clip));
                // The start asked for when the scene came up waited for a track.
                if (IsAutoMusicStart && !_isPlayingPhone && IsActiveAndEnabled()) {
                    PlayRandomTrek();
                }
            });
    }
}

void AudioPooler::OnEnable() {
    // If no track has loaded yet, PlayRandomTrek returns without setting _isPlayingPhone, which
    // leaves the start to the load callback in Start.
    if (IsAutoMusicStart && !_isPlayingPhone) {
        PlayRandomTrek();
    }
}

void AudioPooler::OnDisable() {
    if (_hasDelayRoutine) {
        _currentDelayRoutine.Stop();
        _hasDelayRoutine = false;
    }
}

// Gives the scene's buttons their sounds by way of the references on EntryPoint. Every part is
// optional: without a root no button gets a sound, and a missing plate, passport, scanner or
// bobblehead is passed over.
void AudioPooler::SubscribeButtons() {
    const EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr) {
        return;
    }
    const EntryPoint::Ref& refs = root->Refs;
    Sound(refs.EntryButton.Get(), &AudioPooler::ClickPlay);
    Sound(refs.EndButton.Get(), &AudioPooler::ClickPlay);
    for (const auto& button : refs.SoundButtons) {
        Sound(button.Get(), &AudioPooler::ClickPlay);
    }
    if (const TreatsPlateMB* plate = refs.TreatsPlate.Get()) {
        for (const auto& stack : plate->Buttons) {
            if (stack) {
                Sound(stack->Button.Get(), &AudioPooler::TreatPlay);
            }
        }
    }
    if (const PassportMB* passport = refs.PasportView.Get()) {
        Sound(passport->Button.Get(), &AudioPooler::TreatPlay);
    }
    if (const PassportButtonMB* passport = refs.PasportViewButton.Get()) {
        Sound(passport->Button.Get(), &AudioPooler::TreatPlay);
    }
    if (const ScannerMB* scanner = refs.Scanner.Get()) {
        Sound(scanner->Button.Get(), &AudioPooler::ScannerPlay);
        Sound(scanner->ScanButton.Get(), &AudioPooler::ScannerPlay);
    }
    if (const Headshaker* bobblehead = refs.Headshaker.Get()) {
        Sound(bobblehead->HeadButton.Get(), &AudioPooler::BobbleheadPlay);
        Sound(bobblehead->BodyButton.Get(), &AudioPooler::BobbleheadPlay);
    }
}

// Takes the sound as a pointer to a member function, so one helper serves every pairing of a
// button with a sound.
void AudioPooler::Sound(engine::Button* button, void (AudioPooler::*play)()) {
    OnClick(button, [this, play] { (this->*play)(); });
}

void AudioPooler::SetVolume() {
    // Works from the authored value each time, never from the player's present volume, so repeated
    // calls do not compound. An authored 1 leaves the level entirely to the player's setting.
    auto set = [](engine::AudioPlayer* player, Kind kind, float authored) {
        if (player != nullptr) {
            player->volume = SoundSetting::Audible(kind, authored);
        }
    };
    set(AudioSourcePhone.Get(), Kind::Music, PhoneVolume);
    set(AudioSourceSpeaker.Get(), Kind::Voice, 1.0f);
    set(AudioSourceSteper.Get(), Kind::Effects, StepVolume);
    set(AudioSourceButton.Get(), Kind::Effects, 1.0f);
    set(AudioSourceFun.Get(), Kind::Effects, 1.0f);
}

void AudioPooler::Speak(const std::shared_ptr<const engine::AudioClip>& clip) {
    Put(AudioSourceSpeaker.Get(), clip);
}

// Holds speech and footsteps and remembers which of them were sounding; the music, clicks and
// effects are left alone. Footsteps already halted by StopStep count as paused, so their flag
// stays false and ExitPause does not set them going again.
void AudioPooler::Pause() {
    _pausedSpeaker = PauseSounding(AudioSourceSpeaker.Get());
    _pausedSteps = PauseSounding(AudioSourceSteper.Get());
}

void AudioPooler::ExitPause() {
    if (_pausedSpeaker && AudioSourceSpeaker) {
        AudioSourceSpeaker->UnPause();
    }
    if (_pausedSteps && AudioSourceSteper) {
        AudioSourceSteper->UnPause();
    }
    // Cleared so that a second ExitPause without a new Pause resumes nothing.
    _pausedSpeaker = false;
    _pausedSteps = false;
}

void AudioPooler::StartStep() {
    if (AudioSourceSteper) {
        AudioSourceSteper->clip = Step;
        AudioSourceSteper->Play();
    }
}

void AudioPooler::StopStep() {
    if (AudioSourceSteper) {
        // Paused rather than stopped, which is how PauseSounding recognises steps that had already
        // ended.
        AudioSourceSteper->Pause();
    }
}

void AudioPooler::ClickPlay() {
    Put(AudioSourceButton.Get(), Click);
}

// Effects share a single player, so a new one cuts off the one before it.
void AudioPooler::EffectPlay(const std::shared_ptr<const engine::AudioClip>& clip) {
    Put(AudioSourceFun.Get(), clip);
}

// Acts as a toggle: called while music is on, it stops the music and returns; called while it is
// off, it starts a random track. Any pending wait is cancelled first, so two cycles cannot run
// side by side.
void AudioPooler::PlayRandomTrek() {
    if (_hasDelayRoutine) {
        _currentDelayRoutine.Stop();
        _hasDelayRoutine = false;
    }
    if (AudioSourcePhone) {
        AudioSourcePhone->Stop();
    }
    if (_isPlayingPhone) {
        _isPlayingPhone = false;
        return;
    }
    if (AudioClipsPhone.empty() || !AudioSourcePhone) {
        return;  // no track yet: no music
    }
    // The upper bound is the list's size and is taken as exclusive: with three tracks the index is
    // 0, 1 or 2. The list is known not to be empty here.
    const auto& track = AudioClipsPhone[static_cast<std::size_t>(
        _random.Range(0, static_cast<int>(AudioClipsPhone.size())))];
    AudioSourcePhone->loop = false;
    AudioSourcePhone->clip = track;
    AudioSourcePhone->Play();
    _isPlayingPhone = true;
    // When the track is over the next random one starts, so the music goes on for the whole
    // scene rather than stopping after one track.
    _currentDelayRoutine = Delay(track->Length() + AudioClipsPhoneDelay, [this] {
        // Both flags are cleared before the call. With _isPlayingPhone still set, the toggle would
        // end the music instead of choosing a track, and with _hasDelayRoutine set it would stop
        // the very routine that is running. For a track of 180 seconds and a delay of 2, this
        // happens after 182.
        _hasDelayRoutine = false;
        _isPlayingPhone = false;
        PlayRandomTrek();
    });
    _hasDelayRoutine = true;
}

// Has to come before Start, which reads _night once to attach the wrong and truth sounds.
void AudioPooler::Follow(Night& night) {
    _night = &night;
}
