#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Sound through SDL_mixer, one mixer channel per voice. Without a sound device it opens SDL's
// dummy driver instead, and failing that stays silent; Notice() says which happened.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    bool IsOpen() const { return _open; }

    std::optional<Decoded> Decode(const std::string& bytes, const std::string& name,
                                  std::string& error) override;
    void Release(ClipHandle clip) override;
    VoiceHandle Play(ClipHandle clip, float volume, bool loop) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    void Pause(VoiceHandle voice) override;
    void Resume(VoiceHandle voice) override;
    void Stop(VoiceHandle voice) override;
    void SetPaused(bool paused) override;
    std::string Notice() const override { return _notice; }

  private:
    struct Channel {
        VoiceHandle voice = 0;  // the voice last started here
        bool paused = false;    // paused on its own, apart from the global pause
    };

    bool OpenDevice(std::string& error);
    void CloseDevice();
    int FreeChannel();
    // The channel still sounding `voice`, or -1 when that voice is over.
    int ChannelOf(VoiceHandle voice) const;

    bool _open = false;
    bool _paused = false;
    int _frequency = 0;
    int _channelsPerFrame = 0;
    int _bytesPerSample = 0;
    VoiceHandle _lastVoice = 0;
    std::vector<Channel> _channels;
    std::string _notice;
    SilentAudioBackend _silent;
};

}  // namespace engine
