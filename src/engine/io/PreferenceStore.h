#pragma once

#include <optional>
#include <string>

namespace engine {

// String values by key, kept in memory and written to lasting storage by Flush().
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<std::string> Read(const std::string& key) const = 0;
    virtual void Write(const std::string& key, std::string value) = 0;
    // Makes every write so far durable; false when the storage refused. A store with a writer
    // thread hands the writes over and returns at once (false only when it refuses them at once).
    virtual bool Flush() = 0;
    // Returns once every flush so far is durable: before exit and before the system takes the
    // process away.
    virtual void Drain() {}
};

}  // namespace engine
