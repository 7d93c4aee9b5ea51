#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Holds a folder for one process at a time: an advisory lock on a lock file in it, released when
// the holder goes, however it goes (the system drops the lock of a process that dies).
class FolderLock {
  public:
    // The lock of `folder`, or none with `problem` saying why: another process holds it, or the
    // lock file cannot be opened.
    static std::optional<FolderLock> Take(const std::filesystem::path& folder,
                                          std::string& problem);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // The lock file's name inside the folder.
    static constexpr const char* FileName = "partydoor.lock";

  private:
    explicit FolderLock(int file) : _file(file) {}

    int _file = -1;
};

}  // namespace engine
