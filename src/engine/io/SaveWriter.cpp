/*
 * Hands saves from the calling threads to one writer thread through a single slot guarded by the
 * mutex. Two counters, saves handed over and saves covered by a finished write, let Drain know
 * when to return.
 */
#include "engine/io/SaveWriter.h"

#include <utility>

namespace engine {

SaveWriter::SaveWriter(std::function<void(const std::string& save)> write)
    : _write(std::move(write)), _thread([this] { Loop(); }) {}

SaveWriter::~SaveWriter() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SaveWriter::Hand(std::string save) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = std::move(save);
        ++_handed;
    }
    _wake.notify_all();
}

void SaveWriter::Drain() {
    std::unique_lock lock(_mutex);
    // The count is fixed here, so saves handed over during the wait do not prolong it.
    const std::uint64_t handed = _handed;
    _written.wait(lock, [this, handed] { return _done >= handed; });
}

void SaveWriter::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || _waiting.has_value(); });
        // The slot is tested rather than the stop flag, so a save still waiting at destruction is
        // written first.
        if (!_waiting) {
            return;  // stopping, with nothing left to write
        }
        std::string save = std::move(*_waiting);
        _waiting.reset();
        // Every save handed over until now is in this one.
        const std::uint64_t covers = _handed;
        // Unlocked during the write, so Hand never waits for the disk. If saves 2 and 3 arrive
        // while 1 is being written, the next pass writes only 3 and sets _done to 3, which also
        // releases a Drain waiting for 2.
        lock.unlock();
        _write(save);
        lock.lock();
        _done = covers;
        _written.notify_all();
    }
}

}  // namespace engine
