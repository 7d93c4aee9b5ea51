#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What sound output the engine needs: decode a file into a clip, play clips on voices, pause.
// Handles are opaque numbers; 0 means none. A voice that has finished or been stopped may be
// named again safely: calls on it do nothing.
class AudioBackend {
  public:
    using ClipHandle = std::uint64_t;
    using VoiceHandle = std::uint64_t;

    struct Decoded {
        ClipHandle clip = 0;
        float length = 0.0f;  // seconds; 0 when unknown
    };

    virtual ~AudioBackend() = default;

    // Decodes a whole file (OGG or WAV). May run on a worker thread. `name` is for messages.
    virtual std::optional<Decoded> Decode(const std::string& bytes, const std::string& name,
                                          std::string& error) = 0;
    // A backend that fetches its sounds itself (a browser, by their address) reads no file here:
    // it is given the asset reference alone, through DecodeReference.
    virtual bool LoadsByReference() const { return false; }
    virtual std::optional<Decoded> DecodeReference(const std::string& reference,
                                                   std::string& error) {
        error = "this sound output cannot load " + reference + " by itself";
        return std::nullopt;
    }
    virtual void Release(ClipHandle clip) = 0;
    // Starts a clip from its beginning; while the global pause holds, the voice waits.
    virtual VoiceHandle Play(ClipHandle clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual void Pause(VoiceHandle voice) = 0;
    virtual void Resume(VoiceHandle voice) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    // The global pause: every voice holds still; voices paused on their own stay paused after.
    virtual void SetPaused(bool paused) = 0;
    // A line for the log about how sound is played (a fall-back taken), or empty.
    virtual std::string Notice() const { return {}; }
};

}  // namespace engine
