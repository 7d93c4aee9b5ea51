#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

struct MixerLibrary;

// Sound through SDL_mixer, one mixer channel per voice; the mixer's library is loaded when the
// first backend is made. Without a sound device it opens SDL's dummy driver instead, and failing
// that, or without the mixer's library, stays silent; Notice() says which happened.
//
// A clip keeps its file's bytes and is decoded when it first plays, so that a game with hundreds
// of voice lines holds only the ones it speaks: decoded clips that have not played for the
// longest are let go once they pass a memory budget, and decoded again when needed. A long clip
// (music) is streamed instead; one streamed clip sounds at a time, and a new one ends the last.
class SdlAudioBackend : public AudioBackend {
  public:
    // Clips longer than this are streamed rather than decoded whole.
    static constexpr float StreamAfterSeconds = 12.0f;
    // What decoded clips may hold in all, by default, before the least recently played go.
    static constexpr std::size_t DefaultDecodedBudget = 8u << 20;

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

    // Bytes held by decoded clips now, and what they may hold.
    std::size_t DecodedBytes() const { return _decodedBytes; }
    void SetDecodedBudget(std::size_t bytes) { _decodedBudget = bytes; }

  private:
    struct Clip;

    static Clip* ClipOf(ClipHandle clip);
    struct Channel {
        VoiceHandle voice = 0;  // the voice last started here
        bool paused = false;    // paused on its own, apart from the global pause
    };

    bool OpenDevice(std::string& error);
    void CloseDevice();
    int FreeChannel();
    // The channel still sounding `voice`, or -1 when that voice is over.
    int ChannelOf(VoiceHandle voice) const;
    bool IsMusic(VoiceHandle voice) const { return voice != 0 && voice == _musicVoice; }
    // Decodes a clip's bytes if they are not decoded yet; false when they cannot be.
    bool EnsureDecoded(Clip& clip);
    void LetGo(Clip& clip);
    // Lets the least recently played clips go until the decoded ones fit the budget.
    void KeepWithinBudget(const Clip& playing);
    VoiceHandle PlayMusic(Clip& clip, float volume, bool loop);

    const MixerLibrary* _mix = nullptr;  // null when the mixer's library cannot be loaded
    bool _open = false;
    bool _paused = false;
    int _frequency = 0;
    int _channelsPerFrame = 0;
    int _bytesPerSample = 0;
    VoiceHandle _lastVoice = 0;
    std::vector<Channel> _channels;
    std::list<Clip*> _decoded;  // most recently played first
    std::size_t _decodedBytes = 0;
    std::size_t _decodedBudget = DefaultDecodedBudget;
    std::mutex _clipsMutex;  // Decode may run on a worker thread
    std::set<Clip*> _clips;  // every clip not yet released
    Clip* _music = nullptr;  // the streamed clip sounding now
    VoiceHandle _musicVoice = 0;
    bool _musicPaused = false;  // paused on its own
    std::string _notice;
    SilentAudioBackend _silent;
};

}  // namespace engine
