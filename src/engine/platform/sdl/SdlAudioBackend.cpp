#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/ClipLength.h"
#include "engine/platform/sdl/MixerLibrary.h"

#if defined(PARTYDOOR_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace engine {

namespace {

constexpr int FirstChannels = 16;
// The rate Opus decodes at, so that voices need no resampling when they are decoded.
constexpr int OutputRate = 48000;
// Every sound of the game is mono, and a decoded clip takes half the memory in mono.
constexpr int OutputChannels = 1;
// A voice handle carries its channel in the low bits and a serial number above them.
constexpr int ChannelBits = 16;
// The channel number the streamed clip's voices carry; no mixer channel gets this far.
constexpr AudioBackend::VoiceHandle MusicChannel = (1u << ChannelBits) - 1;

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

struct SdlAudioBackend::Clip {
    std::string bytes;  // the file, kept to decode or stream it when it plays
    bool stream = false;
    Mix_Chunk* chunk = nullptr;  // the decoded samples, while decoded
    bool counted = false;        // in the list of decoded clips and in the budget
    std::list<Clip*>::iterator place;
    Mix_Music* music = nullptr;  // the open stream, while it sounds
};

SdlAudioBackend::Clip* SdlAudioBackend::ClipOf(ClipHandle clip) {
    return reinterpret_cast<Clip*>(static_cast<std::uintptr_t>(clip));
}

namespace {

Mix_Chunk* DecodeChunk(const MixerLibrary& mix, const std::string& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source != nullptr ? mix.LoadWAV_RW(source, 1) : nullptr;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    std::string error;
    _mix = MixerLibrary::Get(error);
    if (_mix == nullptr) {
        _notice = "sound: the mixer cannot be loaded (" + error + "); sound is off";
        return;
    }
    if (OpenDevice(error)) {
        return;
    }
    // No sound device (a server, a container): the dummy driver keeps the mixer's timing.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    if (OpenDevice(dummyError)) {
        _notice = "sound: no sound device (" + error + "); playing through the silent driver";
    } else {
        _notice = "sound: no sound device (" + error + "), nor the silent driver (" + dummyError +
                  "); sound is off";
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    CloseDevice();
}

#if defined(PARTYDOOR_HAVE_ALSA)
namespace {
void IgnoreAlsaComplaint(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

bool SdlAudioBackend::OpenDevice(std::string& error) {
#if defined(PARTYDOOR_HAVE_ALSA)
    // Without a sound card the sound library prints screens of its own complaints on stderr; the
    // one line of the notice says what happened instead.
    snd_lib_error_set_handler(&IgnoreAlsaComplaint);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _mix->Init(MIX_INIT_OGG);
    if (_mix->OpenAudio(OutputRate, MIX_DEFAULT_FORMAT, OutputChannels, 1024) != 0) {
        error = Mix_GetError();
        _mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    _mix->QuerySpec(&_frequency, &format, &_channelsPerFrame);
    _bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    _channels.assign(static_cast<std::size_t>(_mix->AllocateChannels(FirstChannels)), Channel{});
    _open = true;
    return true;
}

void SdlAudioBackend::CloseDevice() {
    if (!_open) {
        return;
    }
    _mix->HaltChannel(-1);
    if (_music != nullptr) {
        Stop(_musicVoice);
    }
    // Clips whose owners outlived the backend go with it.
    for (Clip* clip : _clips) {
        LetGo(*clip);
        delete clip;
    }
    _clips.clear();
    _mix->CloseAudio();
    _mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    // The window may have gone first and left SDL to whoever used it last.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

std::optional<AudioBackend::Decoded> SdlAudioBackend::Decode(const std::string& bytes,
                                                             const std::string& name,
                                                             std::string& error) {
    if (!_open) {
        return _silent.Decode(bytes, name, error);
    }
    auto clip = std::make_unique<Clip>();
    float length = ClipLength::Seconds(bytes);
    if (length <= 0.0f) {
        // The headers say nothing of the length: decode now, which also tells a broken file.
        clip->chunk = DecodeChunk(*_mix, bytes);
        if (clip->chunk == nullptr) {
            error = Mix_GetError();
            return std::nullopt;
        }
        const double bytesPerSecond =
            static_cast<double>(_frequency) * _channelsPerFrame * _bytesPerSample;
        length =
            bytesPerSecond > 0.0 ? static_cast<float>(clip->chunk->alen / bytesPerSecond) : 0.0f;
    }
    clip->stream = length > StreamAfterSeconds && clip->chunk == nullptr;
    clip->bytes = bytes;
    std::lock_guard<std::mutex> lock(_clipsMutex);
    Clip* made = clip.release();
    _clips.insert(made);
    return Decoded{static_cast<ClipHandle>(reinterpret_cast<std::uintptr_t>(made)), length};
}

void SdlAudioBackend::Release(ClipHandle handle) {
    if (!_open || handle == 0) {
        return;
    }
    Clip* clip = ClipOf(handle);
    {
        std::lock_guard<std::mutex> lock(_clipsMutex);
        if (_clips.erase(clip) == 0) {
            return;
        }
    }
    if (clip == _music) {
        Stop(_musicVoice);
    }
    LetGo(*clip);  // halts the channels still playing it
    delete clip;
}

bool SdlAudioBackend::EnsureDecoded(Clip& clip) {
    if (clip.chunk == nullptr) {
        clip.chunk = DecodeChunk(*_mix, clip.bytes);
        if (clip.chunk == nullptr) {
            return false;
        }
    }
    if (clip.counted) {
        _decoded.erase(clip.place);
    } else {
        _decodedBytes += clip.chunk->alen;
        clip.counted = true;
    }
    _decoded.push_front(&clip);
    clip.place = _decoded.begin();
    return true;
}

void SdlAudioBackend::LetGo(Clip& clip) {
    if (clip.counted) {
        _decoded.erase(clip.place);
        _decodedBytes -= clip.chunk->alen;
        clip.counted = false;
    }
    if (clip.chunk != nullptr) {
        _mix->FreeChunk(clip.chunk);
        clip.chunk = nullptr;
    }
}

void SdlAudioBackend::KeepWithinBudget(const Clip& playing) {
    auto sounding = [this](const Clip& clip) {
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            const int channel = static_cast<int>(i);
            if (_mix->Playing(channel) != 0 && _mix->GetChunk(channel) == clip.chunk) {
                return true;
            }
        }
        return false;
    };
    auto it = _decoded.end();
    while (_decodedBytes > _decodedBudget && it != _decoded.begin()) {
        --it;
        Clip* clip = *it;
        if (clip == &playing || sounding(*clip)) {
            continue;
        }
        const auto after = std::next(it);
        LetGo(*clip);  // takes `it` out of the list
        it = after;
    }
}

int SdlAudioBackend::FreeChannel() {
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        if (_mix->Playing(static_cast<int>(i)) == 0) {
            return static_cast<int>(i);
        }
    }
    const int count = static_cast<int>(_channels.size());
    if (count * 2 >= (1 << ChannelBits)) {
        return -1;
    }
    _channels.resize(static_cast<std::size_t>(_mix->AllocateChannels(count * 2)), Channel{});
    return static_cast<int>(_channels.size()) > count ? count : -1;
}

int SdlAudioBackend::ChannelOf(VoiceHandle voice) const {
    const auto channel = static_cast<std::size_t>(voice & ((1u << ChannelBits) - 1));
    if (voice == 0 || channel >= _channels.size() || _channels[channel].voice != voice) {
        return -1;
    }
    return static_cast<int>(channel);
}

AudioBackend::VoiceHandle SdlAudioBackend::Play(ClipHandle clip, float volume, bool loop) {
    if (!_open || clip == 0) {
        return _silent.Play(clip, volume, loop);
    }
    Clip& played = *ClipOf(clip);
    if (played.stream) {
        return PlayMusic(played, volume, loop);
    }
    if (!EnsureDecoded(played)) {
        return 0;
    }
    KeepWithinBudget(played);
    const int channel = FreeChannel();
    if (channel < 0) {
        return 0;
    }
    // The volume is set while the channel is idle, so the first samples are not too loud; a
    // voice started during the global pause starts mute and is paused at once.
    _mix->Volume(channel, _paused ? 0 : MixerVolume(volume));
    if (_mix->PlayChannel(channel, played.chunk, loop ? -1 : 0) < 0) {
        return 0;
    }
    if (_paused) {
        _mix->Pause(channel);
        _mix->Volume(channel, MixerVolume(volume));
    }
    const VoiceHandle voice = (++_lastVoice << ChannelBits) | static_cast<VoiceHandle>(channel);
    _channels[static_cast<std::size_t>(channel)] = {voice, false};
    return voice;
}

AudioBackend::VoiceHandle SdlAudioBackend::PlayMusic(Clip& clip, float volume, bool loop) {
    Stop(_musicVoice);
    SDL_RWops* source = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    clip.music = source != nullptr ? _mix->LoadMUS_RW(source, 1) : nullptr;
    if (clip.music == nullptr) {
        return 0;
    }
    _mix->VolumeMusic(_paused ? 0 : MixerVolume(volume));
    if (_mix->PlayMusic(clip.music, loop ? -1 : 1) != 0) {
        _mix->FreeMusic(clip.music);
        clip.music = nullptr;
        return 0;
    }
    if (_paused) {
        _mix->PauseMusic();
        _mix->VolumeMusic(MixerVolume(volume));
    }
    _music = &clip;
    _musicPaused = false;
    _musicVoice = (++_lastVoice << ChannelBits) | MusicChannel;
    return _musicVoice;
}

void SdlAudioBackend::SetVolume(VoiceHandle voice, float volume) {
    if (IsMusic(voice)) {
        _mix->VolumeMusic(MixerVolume(volume));
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        _mix->Volume(channel, MixerVolume(volume));
    }
}

void SdlAudioBackend::Pause(VoiceHandle voice) {
    if (IsMusic(voice)) {
        _musicPaused = true;
        _mix->PauseMusic();
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        _channels[static_cast<std::size_t>(channel)].paused = true;
        _mix->Pause(channel);
    }
}

void SdlAudioBackend::Resume(VoiceHandle voice) {
    if (IsMusic(voice)) {
        _musicPaused = false;
        if (!_paused) {
            _mix->ResumeMusic();
        }
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        _channels[static_cast<std::size_t>(channel)].paused = false;
        if (!_paused) {
            _mix->Resume(channel);
        }
    }
}

void SdlAudioBackend::Stop(VoiceHandle voice) {
    if (IsMusic(voice)) {
        _mix->HaltMusic();
        _mix->FreeMusic(_music->music);
        _music->music = nullptr;
        _music = nullptr;
        _musicVoice = 0;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        _channels[static_cast<std::size_t>(channel)] = {};
        _mix->HaltChannel(channel);
    }
}

void SdlAudioBackend::SetPaused(bool paused) {
    _paused = paused;
    if (!_open) {
        return;
    }
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (paused) {
            _mix->Pause(channel);
        } else if (!_channels[i].paused) {
            _mix->Resume(channel);
        }
    }
    if (paused) {
        _mix->PauseMusic();
    } else if (_music != nullptr && !_musicPaused) {
        _mix->ResumeMusic();
    }
}

}  // namespace engine
