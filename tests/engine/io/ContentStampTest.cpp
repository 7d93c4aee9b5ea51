/*
 * Checks two ways of noticing that a content folder has changed. Of gives a stamp to compare with
 * an earlier one, while Listing gives a text that Holds later checks against the folder. Both
 * tests run through a table of small changes and start from a freshly made folder for each, so
 * that one change cannot hide another. Write and Read carry either text through a file unchanged.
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
    // Rebuilds the pack from nothing, which undoes whatever the last change did.
    const auto fill = [&] {
        fs::remove_all(folder / "pack");
        fs::create_directories(folder / "pack/scenes");
        TempFolder::Put(folder / "pack/scenes/menu.json", "{}");
        TempFolder::Put(folder / "pack/languages.json", "{\"selectable\": []}");
        // The write times are pinned because the stamp depends on them; without this, two rebuilds
        // would differ just by the moment they were made.
        fs::last_write_time(folder / "pack/scenes/menu.json",
                            fs::file_time_type(std::chrono::seconds(1000)));
        fs::last_write_time(folder / "pack/languages.json",
                            fs::file_time_type(std::chrono::seconds(1000)));
    };
    fill();
    const std::string stamp = engine::ContentStamp::Of(folder / "pack");
    // The new text of the rewritten file is one byte longer, "{ }" for "{}", and writing it also
    // replaces the pinned time. The touched file keeps its text, so only its time can tell.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a file added", [&] { TempFolder::Put(folder / "pack/scenes/new.json", "{}"); }},
        {"a file removed", [&] { fs::remove(folder / "pack/languages.json"); }},
        {"a file rewritten", [&] { TempFolder::Put(folder / "pack/scenes/menu.json", "{ }"); }},
        {"a file touched",
         [&] {
             fs::last_write_time(folder / "pack/languages.json",
                                 fs::file_time_type(std::chrono::seconds(2000)));
         }},
        {"a file renamed",
         [&] { fs::rename(folder / "pack/scenes/menu.json", folder / "pack/scenes/menu2.json"); }},
    };

    // The folders are made anew here and their own times are not pinned, so an equal stamp also
    // shows that folder times do not count.
    fill();
    EXPECT_EQ(engine::ContentStamp::Of(folder / "pack"), stamp) << "an untouched folder";
    EXPECT_FALSE(stamp.empty());
    for (const auto& [what, change] : changes) {
        fill();
        change();
        EXPECT_NE(engine::ContentStamp::Of(folder / "pack"), stamp) << what;
    }
    // An empty stamp stands for a folder that is not there, which is why the stamp of a real
    // folder must not be empty.
    EXPECT_EQ(engine::ContentStamp::Of(folder / "missing"), "");
    engine::ContentStamp::Write(folder / "stamp", stamp);
    EXPECT_EQ(engine::ContentStamp::Read(folder / "stamp"), stamp);
}

// A listing holds while the folder is untouched, and any change to a file or a folder breaks it,
// though Holds reads no folder.
TEST(ContentStamp, AListingHoldsUntilAnythingChanges) {
    // No times are pinned here, since a listing is only compared with the very folder it was taken
    // from.
    const auto make = [](const TempFolder& folder) {
        fs::create_directories(folder / "pack/scenes/deep");
        TempFolder::Put(folder / "pack/scenes/menu.json", "{}");
        // A space in the name and a second level of folders: a listing has to keep such a name
        // whole.
        TempFolder::Put(folder / "pack/scenes/deep/a b.json", "{}");
        TempFolder::Put(folder / "pack/languages.json", "{\"selectable\": []}");
        return engine::ContentStamp::Listing(folder / "pack");
    };
    const std::pair<const char*, std::function<void(const fs::path&)>> changes[] = {
        {"a file added", [](const fs::path& p) { TempFolder::Put(p / "scenes/new.json", "{}"); }},
        {"a folder added", [](const fs::path& p) { fs::create_directories(p / "scenes/more"); }},
        {"a file added deep down",
         [](const fs::path& p) { TempFolder::Put(p / "scenes/deep/new.json", "{}"); }},
        {"a file removed", [](const fs::path& p) { fs::remove(p / "languages.json"); }},
        {"a folder removed", [](const fs::path& p) { fs::remove_all(p / "scenes/deep"); }},
        {"a file grown", [](const fs::path& p) { TempFolder::Put(p / "scenes/menu.json", "{ }"); }},
        {"a file touched",
         [](const fs::path& p) {
             fs::last_write_time(p / "languages.json",
                                 fs::file_time_type(std::chrono::seconds(2000)));
         }},
        {"a file renamed",
         [](const fs::path& p) { fs::rename(p / "scenes/menu.json", p / "scenes/menu2.json"); }},
        {"a file made a folder",
         [](const fs::path& p) {
             // Removing and creating an entry changes the write time of the folder around it.
             // Putting the old time back leaves only the entry itself to give the change away.
             const auto when = fs::last_write_time(p / "scenes");
             fs::remove(p / "scenes/menu.json");
             fs::create_directory(p / "scenes/menu.json");
             fs::last_write_time(p / "scenes", when);
         }},
    };
    {
        TempFolder folder;
        const std::string listing = make(folder);
        ASSERT_FALSE(listing.empty());
        EXPECT_TRUE(engine::ContentStamp::Holds(folder / "pack", listing));
        engine::ContentStamp::Write(folder / "stamp", listing);
        EXPECT_TRUE(engine::ContentStamp::Holds(folder / "pack",
                                                engine::ContentStamp::Read(folder / "stamp")));
        EXPECT_FALSE(engine::ContentStamp::Holds(folder / "missing", listing));
        EXPECT_EQ(engine::ContentStamp::Listing(folder / "missing"), "");
        // The folder is unchanged here, so it is the text that must be refused: empty, only a
        // first line, cut off after 40 characters, a different first line, or a sound listing with
        // one more line at its end.
        for (const std::string& broken :
             {std::string(), std::string("content listing 1\n"), listing.substr(0, 40),
              std::string("0-1234abcd\n"), listing + "f 1 1 scenes/menu.json"}) {
            EXPECT_FALSE(engine::ContentStamp::Holds(folder / "pack", broken)) << broken;
        }
    }
    for (const auto& [what, change] : changes) {
        // Each change gets a folder and a listing of its own, since a listing that is broken once
        // tells nothing about the next change.
        TempFolder folder;
        const std::string listing = make(folder);
        change(folder / "pack");
        EXPECT_FALSE(engine::ContentStamp::Holds(folder / "pack", listing)) << what;
    }
}

}  // namespace
