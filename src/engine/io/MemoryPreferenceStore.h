#pragma once

#include <map>

#include "engine/io/PreferenceStore.h"

namespace engine {

// A preference store that lives only in memory; "flushed" holds what the last Flush() saw.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    std::optional<std::string> Read(const std::string& key) const override {
        const auto it = _values.find(key);
        return it == _values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Write(const std::string& key, std::string value) override {
        _values[key] = std::move(value);
    }
    bool Flush() override {
        flushed = _values;
        ++flushCount;
        return true;
    }
    bool Empty() const { return _values.empty(); }

    std::map<std::string, std::string> flushed;
    int flushCount = 0;

  private:
    std::map<std::string, std::string> _values;
};

}  // namespace engine
