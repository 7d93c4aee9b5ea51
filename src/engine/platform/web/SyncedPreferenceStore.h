#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/io/PreferenceStore.h"

namespace engine {

// Preferences in the page's lasting storage: the file store's safe saves in the data folder,
// which lives in the browser's database, copied there after every flush (and once at the start,
// so that a stored file moved aside as unreadable stays aside).
class SyncedPreferenceStore : public PreferenceStore {
  public:
    explicit SyncedPreferenceStore(std::unique_ptr<PreferenceStore> files);

    std::optional<std::string> Read(const std::string& key) const override;
    void Write(const std::string& key, std::string value) override;
    bool Flush() override;

  private:
    std::unique_ptr<PreferenceStore> _files;
};

}  // namespace engine
