#pragma once

#include <array>
#include <cstddef>

#include "engine/io/FileSystem.h"

namespace engine {

// The operations of a FileSystem, by name, for choosing where a fault strikes.
enum class FileOperation {
    Read,
    CreateFolder,
    Open,
    Write,
    Sync,
    Close,
    Link,
    Rename,
    Remove,
    SyncFolder,
};

// How an injected fault behaves: an error the caller sees and may clean up after, or a crash
// after which nothing more reaches the disk (every later call fails), as when power is cut.
enum class FaultMode { Error, Crash };

// A file system that passes calls to another one and fails the Nth call of a chosen operation;
// a failing write first writes half of its data, as a full disk does.
class FaultInjectingFileSystem : public FileSystem {
  public:
    explicit FaultInjectingFileSystem(FileSystem& inner) : _inner(inner) {}

    // The nth call of `operation` from now on fails (1 = the next one).
    void FailOn(FileOperation operation, int nth = 1, FaultMode mode = FaultMode::Error);
    // Forgets the armed fault and revives a crashed file system.
    void Heal();
    bool Crashed() const { return _crashed; }
    // Calls of an operation so far, failed ones included.
    int Count(FileOperation operation) const { return _counts[Index(operation)]; }

    std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) override;
    bool Exists(const std::filesystem::path& path) override;
    bool IsRegularFile(const std::filesystem::path& path) override {
        return _inner.IsRegularFile(path);
    }
    std::error_code CreateFolder(const std::filesystem::path& path) override;
    std::error_code OpenForWrite(const std::filesystem::path& path, FileHandle& file) override;
    std::error_code Write(FileHandle file, std::string_view data, std::size_t& written) override;
    std::error_code Sync(FileHandle file) override;
    std::error_code Close(FileHandle file) override;
    std::error_code Link(const std::filesystem::path& existing,
                         const std::filesystem::path& created) override;
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code SyncFolder(const std::filesystem::path& path) override;

  private:
    static constexpr std::size_t OperationCount = 10;
    static std::size_t Index(FileOperation operation) {
        return static_cast<std::size_t>(operation);
    }
    // Counts the call; true when it must fail.
    bool Strikes(FileOperation operation);

    FileSystem& _inner;
    std::array<int, OperationCount> _counts{};
    FileOperation _target = FileOperation::Read;
    int _remaining = 0;  // calls of _target until the fault; 0 = nothing armed
    FaultMode _mode = FaultMode::Error;
    bool _crashed = false;
};

}  // namespace engine
