/*
 * Carries out each file operation with direct system calls and returns failures as error codes, an
 * empty code meaning success. Handles are plain descriptors, so whoever opens one must pass it to
 * Close. A durable save runs in order: OpenForWrite, Write until all bytes are taken, Sync, Close,
 * Rename, then SyncFolder to make the new name last.
 */
#include "engine/io/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

// Call it straight after the failing call, before anything else, such as close, can change errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The error of a path that names something other than a regular file (a pipe, a device).
class NotARegularFile : public std::error_category {
  public:
    const char* name() const noexcept override { return "partydoor files"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::error_code NotRegular() {
    // Static because an error_code keeps a pointer to its category and compares categories by
    // address. The value is 1 because zero would read as success.
    static const NotARegularFile category;
    return {1, category};
}

}  // namespace

std::error_code PosixFileSystem::ReadFile(const std::filesystem::path& path,
                                          std::string& contents) {
    // Without blocking: a pipe put where a file should be must not hold the game up.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return LastError();
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name is replaced meanwhile.
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        return NotRegular();
    }
    contents.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const std::error_code error = LastError();
            ::close(file);
            return error;
        }
        if (count == 0) {
            break;
        }
        // If a later read fails, `contents` keeps the part read so far, so it is only meaningful
        // on success.
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(file);
    return {};
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat doesn't follow links, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

bool PosixFileSystem::IsRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::error_code PosixFileSystem::CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // A folder that is already there is a success. If is_directory itself fails, its own error is
    // kept; not_a_directory is set only when it answers a plain no.
    if (!error && !std::filesystem::is_directory(path, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    return error;
}

std::error_code PosixFileSystem::OpenForWrite(const std::filesystem::path& path, FileHandle& file) {
    // A new file only, never through a link planted at its name.
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return file < 0 ? LastError() : std::error_code{};
}

// May write less than asked, so the caller must loop: if 60 of 100 bytes are taken, `written` is
// 60 and the next call passes the other 40.
std::error_code PosixFileSystem::Write(FileHandle file, std::string_view data,
                                       std::size_t& written) {
    written = 0;
    for (;;) {
        const ssize_t count = ::write(file, data.data(), data.size());
        // An interrupted write has taken no bytes, so repeating it duplicates nothing.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return LastError();
        }
        written = static_cast<std::size_t>(count);
        return {};
    }
}

std::error_code PosixFileSystem::Sync(FileHandle file) {
    return ::fsync(file) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::Close(FileHandle file) {
    // Not retried on EINTR, because the descriptor may already be released and its number reused
    // by another thread.
    return ::close(file) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::Link(const std::filesystem::path& existing,
                                      const std::filesystem::path& created) {
    return ::link(existing.c_str(), created.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::Rename(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::SyncFolder(const std::filesystem::path& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return LastError();
    }
    // The result is taken before the close below, which could overwrite errno.
    const std::error_code error = ::fsync(folder) == 0 ? std::error_code{} : LastError();
    ::close(folder);
    return error;
}

}  // namespace engine
