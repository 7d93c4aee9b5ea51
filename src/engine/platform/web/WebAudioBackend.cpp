/*
 * Plays sounds by handing numbered clips and voices to JavaScript functions that keep them in maps
 * on the module. DecodeReference registers a clip, Play makes a voice with its own gain node, and
 * the other calls look the voice up by its number and do nothing when it is gone. Downloads wait
 * behind one promise that StartFetching resolves. Without Web Audio the C++ side still gives out
 * handles and lengths but calls no JavaScript after the constructor.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include <emscripten.h>

#include <filesystem>

namespace {

// The output and its books live on the module: clips by handle, voices by handle.
EM_JS(int, pd_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    const audio = {
        context: new Context(),
        clips: new Map(),
        voices: new Map(),
        paused: false,
        touched: false,
    };
    // Nothing is fetched before the page lets sounds come, so that they never slow the first
    // picture down.
    audio.gate = new Promise(resolve => {
        audio.open = resolve;
    });
    audio.load = function(clip) {
        // The promise is kept on the clip, so it is fetched and decoded once however many voices
        // wait for it. A failure resolves to null instead of rejecting, so waiting voices need no
        // error handling.
        if (!clip.loading) {
            clip.loading = audio.gate.then(() => fetch(clip.url))
                .then(response => {
                    if (!response.ok) {
                        throw new Error("HTTP " + response.status);
                    }
                    return response.arrayBuffer();
                })
                .then(bytes => new Promise((resolve, reject) => {
                    audio.context.decodeAudioData(bytes, resolve, reject);
                }))
                .then(buffer => {
                    clip.buffer = buffer;
                    return buffer;
                })
                .catch(error => {
                    clip.failed = true;
                    console.warn("partydoor: cannot play the sound " + clip.url + ": " + error);
                    return null;
                });
        }
        return clip.loading;
    };
    // Starts a voice's sound `offset` seconds into its clip.
    audio.start = function(voice, offset) {
        const buffer = voice.clip.buffer;
        // Without a buffer nothing starts here; the wait set up in pd_audio_play starts the voice
        // when the clip arrives.
        if (!buffer) {
            return;
        }
        // A loop's position keeps growing past the clip's length, so it is wrapped: 10 seconds
        // into a 4 second clip starts at 2. A sound played once that would be over by now is
        // dropped.
        if (voice.loop) {
            offset = offset % buffer.duration;
        } else if (offset >= buffer.duration) {
            audio.voices.delete(voice.id);
            return;
        }
        // A buffer source can be started only once, so each start or resume makes a new one and
        // connects it to the voice's lasting gain node.
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = voice.loop;
        source.connect(voice.gain);
        source.onended = function() {
            // The ended event comes later and also after stop(), so it counts only if this source
            // is still the voice's current one. Otherwise an old source could remove a voice that
            // has been resumed since.
            if (voice.source === source) {
                voice.source = null;
                if (!voice.paused) {
                    audio.voices.delete(voice.id);
                }
            }
        };
        voice.source = source;
        voice.offset = offset;
        voice.startedAt = audio.context.currentTime;
        source.start(0, offset);
    };
    audio.position = function(voice) {
        if (!voice.source) {
            return voice.offset;
        }
        // The place where this source began plus the time played since. The context's clock stands
        // still while the output is suspended, so a global pause does not move the position.
        return voice.offset + (audio.context.currentTime - voice.startedAt);
    };
    audio.silence = function(voice) {
        if (voice.source) {
            const source = voice.source;
            // Cleared before stop(), so that the ended handler does not take this for a natural
            // end and forget a paused voice.
            voice.source = null;
            try {
                source.stop();
            } catch (e) {
            }
            source.disconnect();
        }
    };
    // Browsers keep sound off until the player touches the page.
    const wake = function() {
        // Remembered even during a global pause, so that pd_audio_hold may resume the output when
        // the pause ends.
        audio.touched = true;
        if (!audio.paused && audio.context.state !== "running") {
            audio.context.resume();
        }
    };
    for (const name of ["pointerdown", "touchend", "mousedown", "keydown"]) {
        document.addEventListener(name, wake, {capture: true, passive: true});
    }
    Module.pdAudio = audio;
    return 1;
});

// Resolving the promise starts the fetches already waiting; later ones find it resolved. Calling
// it again changes nothing.
EM_JS(void, pd_audio_fetch, (), {
    Module.pdAudio.open();
});

EM_JS(void, pd_audio_close, (), {
    const audio = Module.pdAudio;
    if (audio) {
        audio.context.close();
        Module.pdAudio = null;
    }
});

EM_JS(void, pd_audio_clip, (double handle, const char* url, int early), {
    const audio = Module.pdAudio;
    const clip = {url: UTF8ToString(url), buffer: null, loading: null, failed: false};
    audio.clips.set(handle, clip);
    if (early) {
        // Even an early clip waits for the gate; early only means that it does not wait for its
        // first play.
        audio.load(clip);
    }
});

// Only the map forgets the clip. Voices hold it themselves, so one that is playing goes on to its
// end.
EM_JS(void, pd_audio_release, (double handle), {
    Module.pdAudio.clips.delete(handle);
});

EM_JS(void, pd_audio_play, (double id, double handle, double volume, int loop), {
    const audio = Module.pdAudio;
    const clip = audio.clips.get(handle);
    if (!clip || clip.failed) {
        return;
    }
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    gain.connect(audio.context.destination);
    const voice = {
        id: id,
        clip: clip,
        gain: gain,
        loop: !!loop,
        source: null,
        offset: 0,
        startedAt: 0,
        paused: false,
        asked: audio.context.currentTime,
    };
    audio.voices.set(id, voice);
    if (clip.buffer) {
        audio.start(voice, 0);
        return;
    }
    // As far into the clip as it would be had it been there at once.
    audio.load(clip).then(buffer => {
        if (buffer && audio.voices.get(id) === voice && !voice.paused) {
            // The voice may have been stopped or paused during the wait, so it must still be the
            // registered one. Asked for at 2.0 and arrived at 2.5, it starts 0.5 seconds in.
            audio.start(voice, audio.context.currentTime - voice.asked);
        }
    });
});

EM_JS(void, pd_audio_volume, (double id, double volume), {
    const voice = Module.pdAudio.voices.get(id);
    if (voice) {
        voice.gain.gain.value = volume;
    }
});

EM_JS(void, pd_audio_pause, (double id), {
    const audio = Module.pdAudio;
    const voice = audio.voices.get(id);
    if (voice && !voice.paused) {
        // The position is read first, because silence() clears the source it is computed from.
        voice.offset = audio.position(voice);
        voice.paused = true;
        audio.silence(voice);
    }
});

EM_JS(void, pd_audio_resume, (double id), {
    const audio = Module.pdAudio;
    const voice = audio.voices.get(id);
    if (voice && voice.paused) {
        voice.paused = false;
        audio.start(voice, voice.offset);
    }
});

EM_JS(void, pd_audio_stop, (double id), {
    const audio = Module.pdAudio;
    const voice = audio.voices.get(id);
    if (voice) {
        // Removed first, so that a clip still on its way finds no voice to start.
        audio.voices.delete(id);
        audio.silence(voice);
        voice.gain.disconnect();
    }
});

EM_JS(void, pd_audio_hold, (int paused), {
    const audio = Module.pdAudio;
    audio.paused = !!paused;
    if (paused) {
        audio.context.suspend();
    } else if (audio.touched) {
        // Before the first touch the output is left suspended; the wake handler resumes it then.
        audio.context.resume();
    }
});

// Clips of these folders come when they first play, not when they are loaded.
EM_JS(int, pd_audio_on_demand, (const char* reference), {
    const folders = Module.partydoorSoundsOnDemand || [];
    const name = UTF8ToString(reference);
    return folders.some(folder => name.startsWith(folder)) ? 1 : 0;
});

}  // namespace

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

// Always fails, because clips come through DecodeReference.
std::optional<AudioBackend::Decoded> WebAudioBackend::Decode(const std::string&,
                                                             const std::string& name,
                                                             std::string& error) {
    error = "the browser plays sounds only by their address, not " + name;
    return std::nullopt;
}

std::optional<AudioBackend::Decoded> WebAudioBackend::DecodeReference(
    const std::string& reference, std::string& error) {
    // Brought to the form of the list's keys: "a/../b.ogg" is looked up as "b.ogg", with forward
    // slashes.
    const std::string listed = std::filesystem::path(reference).lexically_normal().generic_string();
    const auto it = _served.find(listed);
    if (it == _served.end()) {
        error = "no such sound";
        return std::nullopt;
    }
    // Handles count up from 1 and are not reused. They cross to JavaScript as doubles, which hold
    // whole numbers exactly up to 2^53.
    const ClipHandle clip = ++_lastClip;
    if (_open) {
        const std::string url = _contentUrl + listed;
        pd_audio_clip(static_cast<double>(clip), url.c_str(), pd_audio_on_demand(listed.c_str()) == 0);
    }
    // The length comes from the served list, so it is known before the clip is fetched, and even
    // without an output.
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
