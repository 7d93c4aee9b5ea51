#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameProcess.h"
#include "app/TestPack.h"

// Content packs made to hang, exhaust or leak: the game reads only regular files inside the
// pack, within a size bound, and refuses each other file with a line naming it, exit code 2.
namespace {

namespace fs = std::filesystem;

struct HostileCase {
    const char* name;
    std::function<void(const fs::path& pack, const fs::path& outside)> plant;
    const char* line;  // what the refusal line says
};

TEST(HostilePack, EachPlantedFileIsRefusedWithALineAndExitCode2) {
    const HostileCase cases[] = {
        {"a pipe as an included config file",
         [](const fs::path& pack, const fs::path&) {
             fs::remove(pack / "config/events.json");
             ASSERT_EQ(::mkfifo((pack / "config/events.json").c_str(), 0600), 0);
         },
         "cannot read asset config/events.json: not a regular file"},
        {"a config file linked to /dev/zero",
         [](const fs::path& pack, const fs::path&) {
             fs::remove(pack / "config/events.json");
             fs::create_symlink("/dev/zero", pack / "config/events.json");
         },
         "cannot read asset config/events.json: a link that leads outside the content folder"},
        {"a sound over its size bound",
         [](const fs::path& pack, const fs::path&) {
             fs::resize_file(pack / "audio/music/night_3.ogg", 8ull << 30);  // sparse, 8 GiB
         },
         "unknown audio clip audio/music/night_3.ogg (too large"},
        {"a guest file linked to one outside the pack",
         [](const fs::path& pack, const fs::path& outside) {
             fs::rename(pack / "guests/ann.json", outside / "ann.json");
             fs::create_symlink(outside / "ann.json", pack / "guests/ann.json");
         },
         "unknown guest guests/ann.json (a link that leads outside the content folder"},
        {"a picture folder linked to one outside the pack",
         [](const fs::path& pack, const fs::path& outside) {
             fs::rename(pack / "pictures/endings", outside / "endings");
             fs::create_directory_symlink(outside / "endings", pack / "pictures/endings");
         },
         "unknown picture pictures/endings/default.svg (a link that leads outside the content"},
    };
    // A folder of this process's own: other test runs on the machine plant their packs too.
    const fs::path base =
        fs::path(::testing::TempDir()) / ("partydoor-hostile-packs-" + std::to_string(getpid()));
    fs::remove_all(base);
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = base / std::to_string(&c - cases);
        fs::create_directories(folder / "outside");
        fs::copy(TestPack(), folder / "pack", fs::copy_options::recursive);
        c.plant(folder / "pack", folder / "outside");

        // A hang would stop the suite: the game gets 60 s, far more than it takes to refuse.
        const game_process::Outcome run = game_process::RunGame(
            "--headless --script - --data-dir '" + (folder / "data").string() + "' --content '" +
                (folder / "pack").string() + "'",
            "wait 1\nquit\n", "timeout 60");

        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    fs::remove_all(base);
}

}  // namespace
