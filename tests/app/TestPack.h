#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "engine/io/ContentStamp.h"

// The game's own content with the test pack of tests/fixtures/pack laid over it: four known
// guests (Ann 101 and Ben 102 true; Fox 103 and Cat 104 false, both from "Nowhere", Fox with an
// ending of its own and Cat without one), the night's settings, one short line per visit, and
// decorations costing 10 and 20 with a third for an advertisement in every catalogue. Scripted
// tests play this pack so that they do not change when the shipped guests and texts grow.
inline std::filesystem::path TestPack() {
    namespace fs = std::filesystem;
    // Named after what it is made of, so that a change of either makes a new one.
    const std::string stamp = engine::ContentStamp::Of(PARTYDOOR_SOURCE_DIR "/content") +
                              engine::ContentStamp::Of(PARTYDOOR_SOURCE_DIR "/tests/fixtures/pack");
    const fs::path pack =
        fs::path(::testing::TempDir()) /
        ("partydoor-test-pack-" + std::to_string(std::hash<std::string>{}(stamp)));
    if (!fs::exists(pack / "config/session.json")) {
        const fs::path building =
            fs::path(::testing::TempDir()) / ("partydoor-test-pack-" + std::to_string(::getpid()));
        fs::remove_all(building);
        fs::copy(PARTYDOOR_SOURCE_DIR "/content", building, fs::copy_options::recursive);
        fs::copy(PARTYDOOR_SOURCE_DIR "/tests/fixtures/pack", building,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::error_code ignored;
        fs::rename(building, pack, ignored);  // another test process may have made it first
        fs::remove_all(building, ignored);
    }
    return pack;
}
