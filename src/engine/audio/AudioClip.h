#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A decoded sound: its asset reference, its length in seconds and the backend's handle to it.
// The handle goes back to the backend that made it when the clip is gone.
class AudioClip {
  public:
    // A clip with no sound behind it, only a length: what players need to keep time.
    AudioClip(std::string reference, float length)
        : _reference(std::move(reference)), _length(length) {}
    AudioClip(std::string reference, AudioBackend::Decoded decoded,
              std::weak_ptr<AudioBackend> backend)
        : _reference(std::move(reference)),
          _length(decoded.length),
          _handle(decoded.clip),
          _backend(std::move(backend)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip() { Release(); }

    const std::string& Reference() const { return _reference; }
    float Length() const { return _length; }
    AudioBackend::ClipHandle Handle() const { return _handle; }
    // The backend that can play this clip's handle, if it still exists.
    std::shared_ptr<AudioBackend> Backend() const { return _backend.lock(); }

  private:
    friend class AudioSystem;

    void Release() {
        if (const auto backend = _backend.lock(); backend && _handle != 0) {
            backend->Release(_handle);
        }
        _handle = 0;
    }

    std::string _reference;
    float _length = 0.0f;
    AudioBackend::ClipHandle _handle = 0;
    std::weak_ptr<AudioBackend> _backend;
};

}  // namespace engine
