#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/ContentPack.h"

namespace engine {

// Sound through the browser's Web Audio: each clip is fetched from the site's content folder by
// its address and decoded by the browser, either as soon as it is loaded or, for the folders the
// page names (the voices of each language), the first time it plays; no fetch starts before
// StartFetching(), so that sounds never slow the first picture down. A voice asked for before its
// clip arrives starts when it does, as far into the clip as it would be by then. The global pause
// suspends the whole output; the page resumes it at the player's first touch, since browsers keep
// sound off until then. Lengths come from the content pack's list, so players keep time before a
// clip has arrived.
class WebAudioBackend : public AudioBackend {
  public:
    // `contentUrl` is the address of the content folder, relative to the page ("content/").
    WebAudioBackend(ContentPack::Served served, std::string contentUrl);
    ~WebAudioBackend() override;

    // Lets the clips asked for so far, and all later ones, be fetched.
    void StartFetching();

    std::optional<Decoded> Decode(const std::string& bytes, const std::string& name,
                                  std::string& error) override;
    bool LoadsByReference() const override { return true; }
    std::optional<Decoded> DecodeReference(const std::string& reference,
                                           std::string& error) override;
    void Release(ClipHandle clip) override;
    VoiceHandle Play(ClipHandle clip, float volume, bool loop) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    void Pause(VoiceHandle voice) override;
    void Resume(VoiceHandle voice) override;
    void Stop(VoiceHandle voice) override;
    void SetPaused(bool paused) override;
    std::string Notice() const override { return _notice; }

  private:
    ContentPack::Served _served;
    std::string _contentUrl;
    bool _open = false;
    std::string _notice;
    ClipHandle _lastClip = 0;
    VoiceHandle _lastVoice = 0;
};

}  // namespace engine
