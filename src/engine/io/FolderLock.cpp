/*
 * Takes an exclusive flock on a file inside the folder and keeps it while the descriptor stays
 * open. Take gives the descriptor to a FolderLock, which passes it on when moved and closes it
 * when destroyed.
 */
#include "engine/io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder,
                                           std::string& problem) {
    const std::filesystem::path path = folder / FileName;
    // O_NOFOLLOW makes this fail on a link at the lock's name. The file may remain from an earlier
    // run; only the lock on it counts.
    const int file =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0) {
        problem = "cannot open " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        problem = path.string() + " is not a regular file";
        return std::nullopt;
    }
    int locked = -1;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; a call interrupted by a signal
        // is repeated.
        locked = ::flock(file, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        problem = errno == EWOULDBLOCK ? "another game is using it"
                                       : std::string("cannot lock it: ") + std::strerror(errno);
        ::close(file);
        return std::nullopt;
    }
    return FolderLock(file);
}

// -1 marks a moved-from lock, which the destructor skips, so the descriptor is not closed twice.
FolderLock::FolderLock(FolderLock&& other) noexcept : _file(std::exchange(other._file, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (_file >= 0) {
            ::close(_file);
        }
        _file = std::exchange(other._file, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (_file >= 0) {
        ::close(_file);  // closing the last descriptor drops the lock
    }
}

}  // namespace engine
