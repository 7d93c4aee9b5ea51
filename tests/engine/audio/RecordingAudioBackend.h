/*
 * Stands in for a real sound backend so that tests can compare the exact order of calls as text.
 * Clips and voices are numbered from 1 in separate counters, and no number is used twice, so a
 * journal line names one clip or voice without doubt.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLength.h"

// A sound backend that plays nothing and writes each call it receives into a journal, such as
// "play 1 clip 1 volume 0.50 once", "stop 1", "pause all".
class RecordingAudioBackend : public engine::AudioBackend {
  public:
    // The journal is held by reference and must outlive the backend.
    explicit RecordingAudioBackend(std::vector<std::string>& journal) : _journal(journal) {}

    // Succeeds for any bytes and leaves the error text untouched. The length comes from the
    // headers and is 0 for unknown data.
    std::optional<Decoded> Decode(const std::string& bytes, const std::string& name,
                                  std::string&) override {
        _journal.push_back("decode " + name);
        return Decoded{++_lastClip, engine::ClipLength::Seconds(bytes)};
    }
    void Release(ClipHandle clip) override {
        _journal.push_back("release clip " + std::to_string(clip));
    }
    VoiceHandle Play(ClipHandle clip, float volume, bool loop) override {
        char volumeText[16];
        // Two fixed decimals keep the text the same for a given volume, so 0.5 reads "0.50".
        std::snprintf(volumeText, sizeof volumeText, "%.2f", volume);
        // The counter goes up here, before the number is written, so the returned handle matches
        // the journal line.
        _journal.push_back("play " + std::to_string(++_lastVoice) + " clip " +
                           std::to_string(clip) + " volume " + volumeText +
                           (loop ? " loop" : " once"));
        return _lastVoice;
    }
    void SetVolume(VoiceHandle voice, float volume) override {
        char volumeText[16];
        std::snprintf(volumeText, sizeof volumeText, "%.2f", volume);
        _journal.push_back("volume " + std::to_string(voice) + " " + volumeText);
    }
    void Pause(VoiceHandle voice) override { _journal.push_back("pause " + std::to_string(voice)); }
    void Resume(VoiceHandle voice) override {
        _journal.push_back("resume " + std::to_string(voice));
    }
    void Stop(VoiceHandle voice) override { _journal.push_back("stop " + std::to_string(voice)); }
    void SetPaused(bool paused) override {
        _journal.push_back(paused ? "pause all" : "resume all");
    }

  private:
    std::vector<std::string>& _journal;
    ClipHandle _lastClip = 0;
    VoiceHandle _lastVoice = 0;
};
