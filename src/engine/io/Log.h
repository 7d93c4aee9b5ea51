#pragma once

#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

// Plain diagnostic lines, without levels, to stderr and to a log file beside the saves. Lines may
// come from any thread (the save writer's); each is written whole.
class Log {
  public:
    Log();
    Log(Log&& other) noexcept;
    Log& operator=(Log&&) = delete;
    ~Log();
    // Opens (appending) the log file; lines written before stay on stderr only. A file that is a
    // symbolic link, or no regular file, is not opened, so the log never lands somewhere else.
    bool OpenFile(const std::filesystem::path& path);
    void SetEchoToStderr(bool echo) { _echo = echo; }
    void Write(const std::string& line);
    // The most recent lines, oldest first, for tests and bug reports.
    const std::deque<std::string>& Recent() const { return _recent; }
    bool Contains(const std::string& line) const;

  private:
    static constexpr std::size_t RecentLimit = 512;
    int _file = -1;
    std::deque<std::string> _recent;
    bool _echo = true;
    mutable std::mutex _mutex;
};

}  // namespace engine
