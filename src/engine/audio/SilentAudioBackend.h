#pragma once

#include <atomic>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound output that plays nothing: for headless runs, tests and machines without a sound
// device. Clip lengths come from the files' headers.
class SilentAudioBackend : public AudioBackend {
  public:
    std::optional<Decoded> Decode(const std::string& bytes, const std::string& name,
                                  std::string& error) override;
    void Release(ClipHandle) override {}
    VoiceHandle Play(ClipHandle, float, bool) override { return ++_lastVoice; }
    void SetVolume(VoiceHandle, float) override {}
    void Pause(VoiceHandle) override {}
    void Resume(VoiceHandle) override {}
    void Stop(VoiceHandle) override {}
    void SetPaused(bool) override {}

  protected:
    // A handle for the next clip made.
    ClipHandle NextClip() { return ++_lastClip; }

  private:
    std::atomic<ClipHandle> _lastClip{0};
    VoiceHandle _lastVoice = 0;
};

}  // namespace engine
