/*
 * Writes each line to stderr, to a log file once one is open, and to a bounded list of recent
 * lines that can be searched. Write and Contains share a mutex, but OpenFile swaps the descriptor
 * without it, so it belongs before other threads start writing.
 */
#include "engine/io/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace engine {

Log::Log() = default;

Log::Log(Log&& other) noexcept
    : _file(other._file), _recent(std::move(other._recent)), _echo(other._echo) {
    // The descriptor now has one owner; otherwise both destructors would close the same number.
    other._file = -1;
}

Log::~Log() {
    if (_file >= 0) {
        ::close(_file);
    }
}

bool Log::OpenFile(const std::filesystem::path& path) {
    // O_NOFOLLOW makes a symbolic link fail here, and O_NONBLOCK keeps the open from hanging on a
    // pipe that has no reader.
    const int file = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    struct stat info {};
    // A second name on the file is a hard link that someone planted: appending would write
    // into whatever file it names.
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
        ::close(file);
        return false;
    }
    // The old file is closed only once the new one has passed its checks, so a failed call leaves
    // logging as it was.
    if (_file >= 0) {
        ::close(_file);
    }
    _file = file;
    return true;
}

void Log::Write(const std::string& line) {
    const std::lock_guard lock(_mutex);
    if (_echo) {
        std::cerr << line << '\n';
    }
    if (_file >= 0) {
        std::string text = line + '\n';
        std::string_view rest(text);
        // One call may take only part of the text: if 6 of 10 bytes go out, the next pass sends
        // the other 4.
        while (!rest.empty()) {
            const ssize_t count = ::write(_file, rest.data(), rest.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;  // a full disk loses the log line, never the game
            }
            rest.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    _recent.push_back(line);
    if (_recent.size() > RecentLimit) {
        _recent.pop_front();
    }
}

bool Log::Contains(const std::string& line) const {
    const std::lock_guard lock(_mutex);
    return std::find(_recent.begin(), _recent.end(), line) != _recent.end();
}

}  // namespace engine
