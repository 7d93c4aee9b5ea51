/*
 * Gives callers of the FileSystem interface files on disk: OpenForWrite hands out a FileHandle
 * that Write, Sync and Close then take, while the other operations work on paths. The operations
 * that return std::error_code report failure through it; Exists and IsRegularFile return a plain
 * bool and so cannot say why.
 */
#pragma once

#include "engine/io/FileSystem.h"

namespace engine {

// The real file system, through POSIX calls.
class PosixFileSystem : public FileSystem {
  public:
    std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) override;
    bool Exists(const std::filesystem::path& path) override;
    bool IsRegularFile(const std::filesystem::path& path) override;
    std::error_code CreateFolder(const std::filesystem::path& path) override;
    std::error_code OpenForWrite(const std::filesystem::path& path, FileHandle& file) override;
    // Has its own byte count because a POSIX write may accept fewer bytes than it was offered.
    std::error_code Write(FileHandle file, std::string_view data, std::size_t& written) override;
    std::error_code Sync(FileHandle file) override;
    std::error_code Close(FileHandle file) override;
    std::error_code Link(const std::filesystem::path& existing,
                         const std::filesystem::path& created) override;
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code SyncFolder(const std::filesystem::path& path) override;
};

}  // namespace engine
