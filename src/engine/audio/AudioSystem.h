#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class Assets;
class Log;
class MainThreadQueue;

// Sound for the whole engine: loads clips by asset reference (each once), starts and controls
// voices for the players, and holds the global pause. Plays through a backend; silent until
// the platform sets a real one.
class AudioSystem {
  public:
    // One sounding clip, as a player holds it; empty when nothing sounds.
    struct Voice {
        AudioBackend::VoiceHandle id = 0;
        std::weak_ptr<AudioBackend> backend;
    };

    // Clips come from `content`; problems go to `log`; asynchronous loads complete through
    // `completions`. Silent until a backend is set.
    AudioSystem(Assets& content, Log& log, MainThreadQueue& completions);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // Switches to another backend; clips loaded so far are decoded again for it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    // The clip of a content file, decoded now; null when it cannot be loaded (logged once). The
    // loading thread may call it too (records read there bring their clips along); the rest of
    // this class is the main thread's.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& reference);
    // Decodes on the worker; `done` runs on the main thread at a later frame, with null on failure.
    void LoadClipAsync(const std::string& reference,
                       std::function<void(std::shared_ptr<const AudioClip>)> done);

    // Voices, for players: a clip without a sound of this backend gives an empty voice.
    Voice Start(const AudioClip& clip, float volume, bool loop);
    void SetVolume(const Voice& voice, float volume);
    void Pause(const Voice& voice);
    void Resume(const Voice& voice);
    void Stop(Voice& voice);

  private:
    struct Read;
    // Reads and decodes; no log. Safe on the worker thread.
    std::optional<std::filesystem::path> Resolve(const std::string& reference) const;
    static Read ReadClip(const std::string& reference,
                         const std::optional<std::filesystem::path>& file, AudioBackend& backend);
    std::shared_ptr<const AudioClip> Finish(const std::string& reference, Read read);
    // These two with the lock held.
    std::shared_ptr<AudioClip> Cached(const std::string& reference);
    void ReportOnce(const std::string& reference, const std::string& problem);

    Assets& _content;
    Log& _log;
    MainThreadQueue& _completions;
    // Guards the clips, the failures and the backend against the loading thread; only the main
    // thread changes the backend, so it reads it without.
    std::mutex _mutex;
    std::shared_ptr<AudioBackend> _backend;
    std::map<std::string, std::weak_ptr<AudioClip>> _clips;
    std::set<std::string> _failed;
    bool _paused = false;
};

}  // namespace engine
