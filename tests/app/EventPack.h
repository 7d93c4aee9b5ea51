#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/TestPack.h"
#include "engine/io/ContentStamp.h"

// The test pack with the nights' events of tests/fixtures/events laid over it: night 2 picks the
// right guest, night 3 has the screamer, each announced in one short line.
inline std::filesystem::path EventPack() {
    namespace fs = std::filesystem;
    const fs::path base = TestPack();
    const std::string stamp =
        base.string() + engine::ContentStamp::Of(PARTYDOOR_SOURCE_DIR "/tests/fixtures/events");
    const fs::path pack =
        fs::path(::testing::TempDir()) /
        ("partydoor-event-pack-" + std::to_string(std::hash<std::string>{}(stamp)));
    if (!fs::exists(pack / "config/events.json")) {
        const fs::path building =
            fs::path(::testing::TempDir()) / ("partydoor-event-pack-" + std::to_string(::getpid()));
        fs::remove_all(building);
        fs::copy(base, building, fs::copy_options::recursive);
        fs::copy(PARTYDOOR_SOURCE_DIR "/tests/fixtures/events", building,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::error_code ignored;
        fs::rename(building, pack, ignored);  // another test process may have made it first
        fs::remove_all(building, ignored);
    }
    return pack;
}
