// The page's side of WebAudioBackend: the engine's sound output over Web Audio.
mergeInto(LibraryManager.library, {
    // The output and its books live on the module: clips by handle, voices by handle.
    pd_audio_open: function() {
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
            if (!buffer) {
                return;
            }
            if (voice.loop) {
                offset = offset % buffer.duration;
            } else if (offset >= buffer.duration) {
                audio.voices.delete(voice.id);
                return;
            }
            const source = audio.context.createBufferSource();
            source.buffer = buffer;
            source.loop = voice.loop;
            source.connect(voice.gain);
            source.onended = function() {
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
            return voice.offset + (audio.context.currentTime - voice.startedAt);
        };
        audio.silence = function(voice) {
            if (voice.source) {
                const source = voice.source;
                voice.source = null;
                try {
                    source.stop();
                } catch {
                    // Nothing left to stop.
                }
                source.disconnect();
            }
        };
        // Browsers keep sound off until the player touches the page.
        const wake = function() {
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
    },

    pd_audio_fetch: function() {
        Module.pdAudio.open();
    },

    pd_audio_close: function() {
        const audio = Module.pdAudio;
        if (audio) {
            audio.context.close();
            Module.pdAudio = null;
        }
    },

    pd_audio_clip: function(handle, url, early) {
        const audio = Module.pdAudio;
        const clip = {url: UTF8ToString(url), buffer: null, loading: null, failed: false};
        audio.clips.set(handle, clip);
        if (early) {
            audio.load(clip);
        }
    },

    pd_audio_release: function(handle) {
        Module.pdAudio.clips.delete(handle);
    },

    pd_audio_play: function(id, handle, volume, loop) {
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
                audio.start(voice, audio.context.currentTime - voice.asked);
            }
        });
    },

    pd_audio_volume: function(id, volume) {
        const voice = Module.pdAudio.voices.get(id);
        if (voice) {
            voice.gain.gain.value = volume;
        }
    },

    pd_audio_pause: function(id) {
        const audio = Module.pdAudio;
        const voice = audio.voices.get(id);
        if (voice && !voice.paused) {
            voice.offset = audio.position(voice);
            voice.paused = true;
            audio.silence(voice);
        }
    },

    pd_audio_resume: function(id) {
        const audio = Module.pdAudio;
        const voice = audio.voices.get(id);
        if (voice && voice.paused) {
            voice.paused = false;
            audio.start(voice, voice.offset);
        }
    },

    pd_audio_stop: function(id) {
        const audio = Module.pdAudio;
        const voice = audio.voices.get(id);
        if (voice) {
            audio.voices.delete(id);
            audio.silence(voice);
            voice.gain.disconnect();
        }
    },

    pd_audio_hold: function(paused) {
        const audio = Module.pdAudio;
        audio.paused = !!paused;
        if (paused) {
            audio.context.suspend();
        } else if (audio.touched) {
            audio.context.resume();
        }
    },

    // Clips of these folders come when they first play, not when they are loaded.
    pd_audio_on_demand: function(reference) {
        const folders = Module.partydoorSoundsOnDemand || [];
        const name = UTF8ToString(reference);
        return folders.some(folder => name.startsWith(folder)) ? 1 : 0;
    },
});
