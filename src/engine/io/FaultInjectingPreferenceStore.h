#pragma once

#include <filesystem>

#include "engine/io/FaultInjectingFileSystem.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/io/PosixFileSystem.h"
#include "engine/io/PreferenceStore.h"

namespace engine {

class Log;

// The file preference store on a disk that fails on request, for tests of interrupted saves:
// arm a fault with Faults().FailOn(...), then Flush().
class FaultInjectingPreferenceStore : public PreferenceStore {
  public:
    FaultInjectingPreferenceStore(std::filesystem::path folder, Log& log)
        : _faults(_disk), _store(std::move(folder), log, _faults) {}

    std::optional<std::string> Read(const std::string& key) const override {
        return _store.Read(key);
    }
    void Write(const std::string& key, std::string value) override {
        _store.Write(key, std::move(value));
    }
    bool Flush() override { return _store.Flush(); }

    FaultInjectingFileSystem& Faults() { return _faults; }
    const FilePreferenceStore& Store() const { return _store; }

  private:
    PosixFileSystem _disk;
    FaultInjectingFileSystem _faults;
    FilePreferenceStore _store;
};

}  // namespace engine
