#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Writes saves on a thread of its own, so that no frame waits for a disk. Saves are written one
// at a time in the order they were handed over. Each save is the whole record: one handed over
// while an older one still waits replaces it, since the newer holds all the older did, so the last
// save handed over is always the one written last and none is reordered.
class SaveWriter {
  public:
    // `write` runs on the writer's thread, for one save at a time.
    explicit SaveWriter(std::function<void(const std::string& save)> write);
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Writes what is still waiting, then stops the thread.
    ~SaveWriter();

    // Hands a save over; returns at once.
    void Hand(std::string save);
    // Returns once every save handed over so far has been written.
    void Drain();

  private:
    void Loop();

    std::function<void(const std::string&)> _write;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::optional<std::string> _waiting;
    std::uint64_t _handed = 0;  // saves handed over
    std::uint64_t _done = 0;    // how many of them are written (or were replaced by one written)
    bool _stopping = false;
    std::thread _thread;  // last: it starts once everything above exists
};

}  // namespace engine
