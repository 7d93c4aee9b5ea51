/*
 * Drives one voice of the audio system through three states: Pause() and UnPause() move between
 * Playing and Paused and ignore a call that does not fit the state. Update() counts the time from
 * frame deltas and the clip's length, without asking the backend, and ends a clip that does not
 * loop through Stop().
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {

float Clamped(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioPlayer::Describe(FieldVisitor& fields) {
    fields.Clip("clip", clip);
    fields.Field("volume", volume);
    fields.Field("loop", loop);
}

void AudioPlayer::DescribeState(Json& state) const {
    state["clip"] = clip ? clip->Reference() : std::string();
    state["volume"] = volume;
    state["loop"] = loop;
    state["playing"] = IsPlaying();
    state["paused"] = IsPaused();
    state["time"] = _time;
}

void AudioPlayer::Play() {
    // Comes before the check, so Play() without a clip still silences the old sound.
    Stop();
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    // A reference of its own: assigning `clip` during play changes nothing until the next Play().
    _playing = clip;
    _looping = loop;
    _appliedVolume = Clamped(volume);
    _voice = GetEngine().Audio().Start(*_playing, _appliedVolume, _looping);
    _state = State::Playing;
}

void AudioPlayer::Pause() {
    if (_state != State::Playing) {
        return;
    }
    GetEngine().Audio().Pause(_voice);
    _state = State::Paused;
}

void AudioPlayer::UnPause() {
    if (_state != State::Paused) {
        return;
    }
    GetEngine().Audio().Resume(_voice);
    _state = State::Playing;
}

void AudioPlayer::Stop() {
    if (_state != State::Stopped) {
        GetEngine().Audio().Stop(_voice);
    }
    _state = State::Stopped;
    _time = 0.0f;
    _playing.reset();
}

bool AudioPlayer::IsPlaying() const {
    return _state == State::Playing && !GetEngine().Audio().Paused();
}

void AudioPlayer::Update(float deltaTime) {
    if (_state == State::Stopped) {
        return;
    }
    // Clamped values are compared, so a change from 1.5 to 2 sends nothing.
    if (const float wanted = Clamped(volume); wanted != _appliedVolume) {
        _appliedVolume = wanted;
        GetEngine().Audio().SetVolume(_voice, wanted);
    }
    if (_state != State::Playing || GetEngine().Audio().Paused()) {
        return;
    }
    _time += deltaTime;
    const float length = _playing->Length();
    if (_looping) {
        // With a length of 2, a time of 2.2 wraps to 0.2; a length of 0 would make fmod give NaN.
        _time = length > 0.0f ? std::fmod(_time, length) : 0.0f;
    } else if (_time >= length) {
        Stop();
    }
}

}  // namespace engine
