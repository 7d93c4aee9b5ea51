/*
 * Passes the engine's sound calls on to the page's script, naming clips and voices by numbers
 * counted here. DecodeReference gives out the clip numbers that Play and Release take, and Play
 * gives out the voice numbers for the calls that change or stop a voice. Whether the browser has
 * sound is settled once, in the constructor; without it nothing is forwarded, yet clips and voices
 * still get numbers and lengths, so callers need no silent case of their own.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include <filesystem>

// The page's side of these is in WebAudioBackend.js (a --js-library of the web build).
extern "C" {
int pd_audio_open();
void pd_audio_fetch();
void pd_audio_close();
void pd_audio_clip(double handle, const char* url, int early);
void pd_audio_release(double handle);
void pd_audio_play(double id, double handle, double volume, int loop);
void pd_audio_volume(double id, double volume);
void pd_audio_pause(double id);
void pd_audio_resume(double id);
void pd_audio_stop(double id);
void pd_audio_hold(int paused);
int pd_audio_on_demand(const char* reference);
}

namespace engine {

WebAudioBackend::WebAudioBackend(ContentPack::Served served, std::string contentUrl)
    : _served(std::move(served)), _contentUrl(std::move(contentUrl)) {
    _open = pd_audio_open() != 0;
    if (!_open) {
        _notice = "sound: this browser has no Web Audio; playing silently";
    }
}

WebAudioBackend::~WebAudioBackend() {
    if (_open) {
        pd_audio_close();
    }
}

std::optional<AudioBackend::Decoded> WebAudioBackend::Decode(const std::string&,
                                                             const std::string& name,
                                                             std::string& error) {
    error = "the browser plays sounds only by their address, not " + name;
    return std::nullopt;
}

std::optional<AudioBackend::Decoded> WebAudioBackend::DecodeReference(const std::string& reference,
                                                                      std::string& error) {
    // The list is searched by the normalized path: "a/../b.ogg" is looked up, and later fetched,
    // as "b.ogg".
    const std::string listed = std::filesystem::path(reference).lexically_normal().generic_string();
    const auto it = _served.find(listed);
    if (it == _served.end()) {
        error = "no such sound";
        return std::nullopt;
    }
    // Counted up before use, so the first clip is 1 and 0 is never given out; an unlisted sound
    // uses up no number.
    const ClipHandle clip = ++_lastClip;
    if (_open) {
        const std::string url = _contentUrl + listed;
        // Handles cross as doubles, which hold whole numbers exactly up to 2^53. `early` is 1
        // unless the page answers that this sound is loaded on demand.
        pd_audio_clip(static_cast<double>(clip), url.c_str(),
                      pd_audio_on_demand(listed.c_str()) == 0);
    }
    return Decoded{clip, it->second};
}

void WebAudioBackend::StartFetching() {
    if (_open) {
        pd_audio_fetch();
    }
}

void WebAudioBackend::Release(ClipHandle clip) {
    if (_open) {
        pd_audio_release(static_cast<double>(clip));
    }
}

AudioBackend::VoiceHandle WebAudioBackend::Play(ClipHandle clip, float volume, bool loop) {
    // Each call takes a new number, so one clip can play as several voices, each controlled
    // separately.
    const VoiceHandle voice = ++_lastVoice;
    if (_open) {
        pd_audio_play(static_cast<double>(voice), static_cast<double>(clip), volume, loop ? 1 : 0);
    }
    return voice;
}

void WebAudioBackend::SetVolume(VoiceHandle voice, float volume) {
    if (_open) {
        pd_audio_volume(static_cast<double>(voice), volume);
    }
}

void WebAudioBackend::Pause(VoiceHandle voice) {
    if (_open) {
        pd_audio_pause(static_cast<double>(voice));
    }
}

void WebAudioBackend::Resume(VoiceHandle voice) {
    if (_open) {
        pd_audio_resume(static_cast<double>(voice));
    }
}

void WebAudioBackend::Stop(VoiceHandle voice) {
    if (_open) {
        pd_audio_stop(static_cast<double>(voice));
    }
}

void WebAudioBackend::SetPaused(bool paused) {
    if (_open) {
        pd_audio_hold(paused ? 1 : 0);
    }
}

}  // namespace engine
