/*
 * Turns asset references into shared clips and steers voices on the current backend. A load first
 * looks among the living clips and the remembered failures, then decodes without holding the
 * mutex, and Finish() settles the result under it, since another load or a backend change may have
 * come in between. Clips and voices hold their backend weakly, so a handle is offered to the
 * backend that issued it or to none.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/Assets.h"
#include "engine/io/Log.h"
#include "engine/io/MainThreadQueue.h"

namespace engine {

// The outcome of one decode. An asynchronous load shares it between the worker's step, which fills
// it, and the completion, which hands it to Finish().
struct AudioSystem::Read {
    std::optional<AudioBackend::Decoded> decoded;
    std::string problem;
    std::shared_ptr<AudioBackend> backend;  // the one that decoded it
};

AudioSystem::AudioSystem(Assets& content, Log& log, MainThreadQueue& completions)
    : _content(content),
      _log(log),
      _completions(completions),
      _backend(std::make_unique<SilentAudioBackend>()) {}

std::optional<std::filesystem::path> AudioSystem::Resolve(const std::string& reference) const {
    // A clip that the platform plays from elsewhere is not on the disk here; any other is read
    // only from a regular file inside the content folder, within the size bound of a sound.
    std::string problem;
    if (auto file = _content.ResolveFile(reference, problem)) {
        return file;
    }
    return _content.IsServedElsewhere(reference) ? _content.Resolve(reference) : std::nullopt;
}

AudioSystem::~AudioSystem() = default;

// Swaps the output and decodes the living clips again in place, so players keep the AudioClip
// objects they hold. The mutex is held throughout, so Finish() sees either the old backend or the
// new one with its clips ready. A null argument selects the silent backend.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    const std::lock_guard lock(_mutex);
    // Keeps the replaced backend alive during the loop; otherwise the clips' weak pointers could
    // expire and Release() would skip handing their handles back.
    const std::shared_ptr<AudioBackend> old = _backend;
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    _backend->SetPaused(_paused);
    if (const std::string notice = _backend->Notice(); !notice.empty()) {
        _log.Write(notice);
    }
    for (auto it = _clips.begin(); it != _clips.end();) {
        const std::shared_ptr<AudioClip> clip = it->second.lock();
        if (!clip) {
            it = _clips.erase(it);
            continue;
        }
        // Must come before the new handle is stored, which would overwrite the old one. If the new
        // decode fails, the handle stays 0 and Start() gives an empty voice.
        clip->Release();
        Read read = ReadClip(it->first, Resolve(it->first), *_backend);
        if (read.decoded) {
            clip->_handle = read.decoded->clip;
            clip->_backend = _backend;
            // A backend that reports 0 for an unknown length leaves the earlier length, by which
            // players keep time.
            if (read.decoded->length > 0.0f) {
                clip->_length = read.decoded->length;
            }
        }
        ++it;
    }
}

void AudioSystem::SetPaused(bool paused) {
    // Remembered so that SetBackend() can pass the pause on to a later backend.
    _paused = paused;
    _backend->SetPaused(paused);
}

// Uses no state of the system, so it can run on the worker. It leaves `backend` in the result
// empty; LoadClip() and LoadClipAsync() fill it in for Finish().
AudioSystem::Read AudioSystem::ReadClip(const std::string& reference,
                                        const std::optional<std::filesystem::path>& file,
                                        AudioBackend& backend) {
    Read read;
    if (!file) {
        read.problem = "refused: not a regular file of the content folder within its size bound";
        return read;
    }
    // The path goes unused here, but the check above has still refused a reference that did not
    // resolve.
    if (backend.LoadsByReference()) {
        std::string error;
        read.decoded = backend.DecodeReference(reference, error);
        if (!read.decoded) {
            read.problem = error.empty() ? "cannot load it" : error;
        }
        return read;
    }
    const std::optional<std::string> bytes = Assets::ReadWhole(*file);
    if (!bytes) {
        read.problem = "cannot read " + file->string();
        return read;
    }
    std::string error;
    read.decoded = backend.Decode(*bytes, reference, error);
    if (!read.decoded) {
        read.problem = error.empty() ? "cannot decode it" : error;
    }
    return read;
}

// Called with the mutex held. The map does not keep clips alive: once the last user drops one,
// this gives null and the sound is decoded again.
std::shared_ptr<AudioClip> AudioSystem::Cached(const std::string& reference) {
    const auto it = _clips.find(reference);
    return it == _clips.end() ? nullptr : it->second.lock();
}

void AudioSystem::ReportOnce(const std::string& reference, const std::string& problem) {
    // insert() reports true for a new entry alone, so repeated failures log one line. The entry
    // also makes later loads give up before reading anything.
    if (_failed.insert(reference).second) {
        _log.Write("cannot load the sound " + reference + ": " + problem);
    }
}

std::shared_ptr<const AudioClip> AudioSystem::Finish(const std::string& reference, Read read) {
    {
        const std::lock_guard lock(_mutex);
        // Checked before the failure, so a clip that another load has finished meanwhile wins even
        // over a failed read.
        if (std::shared_ptr<AudioClip> cached = Cached(reference)) {
            if (read.decoded && read.backend) {
                read.backend->Release(read.decoded->clip);  // loaded twice at once: keep the first
            }
            return cached;
        }
        if (!read.decoded) {
            ReportOnce(reference, read.problem);
            return nullptr;
        }
        // If decoding began on backend A and SetBackend() installed B meanwhile, A's handle means
        // nothing to B: it goes back to A below, and LoadClip() starts over. The inner scope ends
        // first because LoadClip() takes the mutex itself.
        if (read.backend == _backend) {
            auto clip = std::make_shared<AudioClip>(reference, *read.decoded, _backend);
            _clips[reference] = clip;
            return clip;
        }
    }
    // The backend changed while this clip was decoding: decode it for the new one.
    if (read.backend) {
        read.backend->Release(read.decoded->clip);
    }
    return LoadClip(reference);
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& reference) {
    std::shared_ptr<AudioBackend> backend;
    {
        const std::lock_guard lock(_mutex);
        if (std::shared_ptr<AudioClip> cached = Cached(reference)) {
            return cached;
        }
        if (_failed.count(reference) != 0) {
            return nullptr;
        }
        // A shared copy keeps this backend alive while it decodes outside the lock, even if it is
        // replaced meanwhile.
        backend = _backend;
    }
    Read read = ReadClip(reference, Resolve(reference), *backend);
    read.backend = std::move(backend);
    return Finish(reference, std::move(read));
}

// `done` may be empty; otherwise it receives the clip, or null when the load failed.
void AudioSystem::LoadClipAsync(const std::string& reference,
                                std::function<void(std::shared_ptr<const AudioClip>)> done) {
    std::unique_lock lock(_mutex);
    std::shared_ptr<const AudioClip> ready = Cached(reference);
    const bool failed = _failed.count(reference) != 0;
    lock.unlock();
    if (ready || failed) {
        // Still answered at a later frame, as every asynchronous load is.
        _completions.Post([ready, done = std::move(done)] {
            if (done) {
                done(ready);
            }
        });
        return;
    }
    auto read = std::make_shared<Read>();
    read->backend = _backend;
    _content.RunAsync(
        [read, reference, file = Resolve(reference)] {
            // Set aside because assigning ReadClip()'s result overwrites the whole struct,
            // including its backend.
            std::shared_ptr<AudioBackend> backend = read->backend;
            *read = ReadClip(reference, file, *backend);
            read->backend = std::move(backend);
        },
        [this, read, reference, done = std::move(done)] {
            std::shared_ptr<const AudioClip> clip = Finish(reference, std::move(*read));
            if (done) {
                done(std::move(clip));
            }
        });
}

// Gives an empty voice when the clip has a length but no sound, or belongs to a replaced backend.
// Later calls on that voice do nothing, while the player still counts its time.
AudioSystem::Voice AudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
    const std::shared_ptr<AudioBackend> backend = clip.Backend();
    if (!backend || backend != _backend || clip.Handle() == 0) {
        return {};
    }
    return {backend->Play(clip.Handle(), volume, loop), backend};
}

void AudioSystem::SetVolume(const Voice& voice, float volume) {
    if (const auto backend = voice.backend.lock(); backend && voice.id != 0) {
        backend->SetVolume(voice.id, volume);
    }
}

void AudioSystem::Pause(const Voice& voice) {
    if (const auto backend = voice.backend.lock(); backend && voice.id != 0) {
        backend->Pause(voice.id);
    }
}

void AudioSystem::Resume(const Voice& voice) {
    if (const auto backend = voice.backend.lock(); backend && voice.id != 0) {
        backend->Resume(voice.id);
    }
}

void AudioSystem::Stop(Voice& voice) {
    if (const auto backend = voice.backend.lock(); backend && voice.id != 0) {
        backend->Stop(voice.id);
    }
    // Cleared so that a second Stop() with the same voice does not reach the backend.
    voice = {};
}

}  // namespace engine
