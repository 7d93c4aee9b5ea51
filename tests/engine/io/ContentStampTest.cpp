/*
 * Builds a small folder, takes its stamp, then checks that each kind of change gives a different
 * one. The folder is rebuilt to the same state before every change, so a difference comes from
 * that change alone. A missing folder's empty stamp and a round trip of the stamp through a file
 * are checked last.
 */
#include "engine/io/ContentStamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Any change to the files of a folder makes a new stamp; an untouched folder keeps its stamp.
TEST(ContentStamp, ChangesWithAnyFileOfTheFolder) {
    TempFolder folder;
    // Deletes the whole pack first so that nothing left by one change reaches the next. The fixed
    // time of 1000 seconds matters because new files would otherwise carry the current time, and a
    // different time alone gives a different stamp.
    const auto fill = [&] {
        fs::remove_all(folder / "pack");
        fs::create_directories(folder / "pack/scenes");
        TempFolder::Put(folder / "pack/scenes/menu.json", "{}");
        TempFolder::Put(folder / "pack/languages.json", "{\"selectable\": []}");
        fs::last_write_time(folder / "pack/scenes/menu.json",
                            fs::file_time_type(std::chrono::seconds(1000)));
        fs::last_write_time(folder / "pack/languages.json",
                            fs::file_time_type(std::chrono::seconds(1000)));
    };
    fill();
    const std::string stamp = engine::ContentStamp::Of(folder / "pack");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a file added", [&] { TempFolder::Put(folder / "pack/scenes/new.json", "{}"); }},
        {"a file removed", [&] { fs::remove(folder / "pack/languages.json"); }},
        {"a file rewritten", [&] { TempFolder::Put(folder / "pack/scenes/menu.json", "{ }"); }},
        {"a file touched",
         [&] {
             // The contents stay as they are; just the time moves, from 1000 to 2000 seconds.
             fs::last_write_time(folder / "pack/languages.json",
                                 fs::file_time_type(std::chrono::seconds(2000)));
         }},
        {"a file renamed",
         [&] { fs::rename(folder / "pack/scenes/menu.json", folder / "pack/scenes/menu2.json"); }},
    };

    // These are newly created files with the same names, bytes and times, so recreating them must
    // not affect the stamp.
    fill();
    EXPECT_EQ(engine::ContentStamp::Of(folder / "pack"), stamp) << "an untouched folder";
    EXPECT_FALSE(stamp.empty());
    for (const auto& [what, change] : changes) {
        fill();
        change();
        EXPECT_NE(engine::ContentStamp::Of(folder / "pack"), stamp) << what;
    }
    EXPECT_EQ(engine::ContentStamp::Of(folder / "missing"), "");
    engine::ContentStamp::Write(folder / "stamp", stamp);
    EXPECT_EQ(engine::ContentStamp::Read(folder / "stamp"), stamp);
}

}  // namespace
