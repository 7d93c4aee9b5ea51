#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/platform/ContentPack.h"

namespace engine {

// Sound output that plays nothing and knows each sound's length from the content pack's list,
// for a page whose sounds are served by address: scripted play in the page keeps the same time
// as a headless run that reads the files.
class ListedSoundsBackend : public AudioBackend {
  public:
    explicit ListedSoundsBackend(ContentPack::Served served) : _served(std::move(served)) {}

    std::optional<Decoded> Decode(const std::string& bytes, const std::string& name,
                                  std::string& error) override;
    bool LoadsByReference() const override { return true; }
    std::optional<Decoded> DecodeReference(const std::string& reference,
                                           std::string& error) override;
    void Release(ClipHandle) override {}
    VoiceHandle Play(ClipHandle, float, bool) override { return ++_lastVoice; }
    void SetVolume(VoiceHandle, float) override {}
    void Pause(VoiceHandle) override {}
    void Resume(VoiceHandle) override {}
    void Stop(VoiceHandle) override {}
    void SetPaused(bool) override {}

  private:
    ContentPack::Served _served;
    ClipHandle _lastClip = 0;
    VoiceHandle _lastVoice = 0;
};

}  // namespace engine
