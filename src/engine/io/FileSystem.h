#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The file operations a durable save needs, one call each, so that a test can make any one of
// them fail the way a full disk or a pulled plug would.
class FileSystem {
  public:
    using FileHandle = int;

    virtual ~FileSystem() = default;

    // The whole file; no_such_file_or_directory when it is missing.
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& contents) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // A regular file itself, not a link to one, a folder or a pipe.
    virtual bool IsRegularFile(const std::filesystem::path& path) = 0;
    virtual std::error_code CreateFolder(const std::filesystem::path& path) = 0;
    // Creates a new file for writing; fails when something of that name exists, a link included.
    virtual std::error_code OpenForWrite(const std::filesystem::path& path, FileHandle& file) = 0;
    // Writes some of `data`; `written` says how much, even when an error comes with it.
    virtual std::error_code Write(FileHandle file, std::string_view data, std::size_t& written) = 0;
    virtual std::error_code Sync(FileHandle file) = 0;
    virtual std::error_code Close(FileHandle file) = 0;
    // A second name for an existing file; fails when `created` exists.
    virtual std::error_code Link(const std::filesystem::path& existing,
                                 const std::filesystem::path& created) = 0;
    // Replaces `to` atomically.
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    // Makes the folder's entries (new names, renames) durable.
    virtual std::error_code SyncFolder(const std::filesystem::path& path) = 0;
};

}  // namespace engine
