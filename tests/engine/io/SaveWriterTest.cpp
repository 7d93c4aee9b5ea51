#include "engine/io/SaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FaultInjectingFileSystem.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/io/Log.h"
#include "engine/io/PosixFileSystem.h"
#include "engine/io/TempFolder.h"

namespace {

// Saves as a slow disk takes them: each write takes a while, and what was written is kept.
struct SlowDisk {
    std::mutex mutex;
    std::vector<int> written;
    void Write(const std::string& save) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        const std::lock_guard lock(mutex);
        written.push_back(std::stoi(save));
    }
    int Last() {
        const std::lock_guard lock(mutex);
        return written.empty() ? -1 : written.back();
    }
};

// Saves handed over faster than the disk takes them are written in their order, none twice; each
// drain returns with the last save handed over on the disk, and the writer's end writes what waits.
TEST(SaveWriter, KeepsTheOrderOfSavesAndDrainsToTheLast) {
    SlowDisk disk;
    {
        engine::SaveWriter writer([&disk](const std::string& save) { disk.Write(save); });
        for (int save = 0; save < 300; ++save) {
            writer.Hand(std::to_string(save));
            if (save % 50 == 49) {
                writer.Drain();
                EXPECT_EQ(disk.Last(), save);
            }
        }
        writer.Hand("300");
    }
    ASSERT_FALSE(disk.written.empty());
    EXPECT_EQ(disk.written.back(), 300);
    for (std::size_t i = 1; i < disk.written.size(); ++i) {
        EXPECT_LT(disk.written[i - 1], disk.written[i]) << "at write " << i;
    }
    // A save still waiting when a newer came is replaced, never written after it.
    EXPECT_LT(disk.written.size(), 301u);
}

// The preference file through the writer thread: the flush returns before the disk is touched,
// the drain leaves the last save on the disk, and a failure on the thread reaches the log.
TEST(SaveWriter, ThePreferenceFileIsSavedOffTheCallersThread) {
    TempFolder temp;
    engine::Log log;
    log.SetEchoToStderr(false);
    engine::PosixFileSystem disk;
    engine::FaultInjectingFileSystem faults(disk);
    engine::FilePreferenceStore store(temp.Path(), log, faults);
    store.WriteOnThread();
    for (int volume = 0; volume <= 10; ++volume) {
        store.Write("Music", std::to_string(volume));
        ASSERT_TRUE(store.Flush());
    }
    store.Drain();
    EXPECT_EQ(engine::FilePreferenceStore(temp.Path(), log).Read("Music"), "10");

    faults.FailOn(engine::FileOperation::Rename);
    store.Write("Music", "11");
    EXPECT_TRUE(store.Flush());  // handed over; the failure comes later
    store.Drain();
    ASSERT_FALSE(log.Recent().empty());
    EXPECT_EQ(log.Recent().back().rfind("preferences: cannot save " + store.FilePath().string(), 0),
              0u)
        << log.Recent().back();
    EXPECT_EQ(engine::FilePreferenceStore(temp.Path(), log).Read("Music"), "10");
}

}  // namespace
