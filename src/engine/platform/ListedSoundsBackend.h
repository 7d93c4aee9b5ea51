#pragma once

#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/ContentPack.h"

namespace engine {

// Sound output that plays nothing and knows each sound's length from the content pack's list,
// for a page whose sounds are served by address: scripted play in the page keeps the same time
// as a headless run that reads the files.
class ListedSoundsBackend : public SilentAudioBackend {
  public:
    explicit ListedSoundsBackend(ContentPack::Served served) : _served(std::move(served)) {}

    bool LoadsByReference() const override { return true; }
    std::optional<Decoded> DecodeReference(const std::string& reference,
                                           std::string& error) override;

  private:
    ContentPack::Served _served;
};

}  // namespace engine
