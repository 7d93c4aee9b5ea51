#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "GameLink.h"
#include "app/GameProcess.h"
#include "app/TestPack.h"

namespace {

namespace fs = std::filesystem;

// One game per data folder: a second game started on the folder of one that runs says so in one
// line and leaves, and the first game's record is as it left it.
TEST(DataFolder, ASecondGameOnAFolderInUseSaysSoAndLeavesItAlone) {
    // A folder of this process's own: another checkout's tests may run this test at the same time.
    const fs::path data =
        fs::path(::testing::TempDir()) / ("partydoor-one-folder-" + std::to_string(::getpid()));
    fs::remove_all(data);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameLink first;
    std::string error;
    ASSERT_TRUE(first.Start(PARTYDOOR_BINARY,
                            {"--headless", "--script", "-", "--data-dir", data.string(),
                             "--content", TestPack().string()},
                            error))
        << error;
    std::string why;
    ASSERT_TRUE(first.Send("wait 1"));
    ASSERT_TRUE(first.Send("tap SettingButton"));
    ASSERT_TRUE(first.Send("tap MusicVolume/Minus"));  // a save of the first game's own
    ASSERT_TRUE(first.Send("dump"));
    ASSERT_TRUE(first.ReadLine(30.0, why)) << why;
    const std::string saved = game_process::ReadAll(data / "preferences.json");

    const game_process::Outcome second =
        game_process::RunGame("--headless --script - --data-dir '" + data.string() +
                                  "' --content '" + TestPack().string() + "'",
                              "wait 1\ntap SettingButton\ntap MusicVolume/Plus\nquit\n");

    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err, "partydoor: the data folder '" + data.string() +
                              "' is not free (another game is using it); close the other game "
                              "or pass another --data-dir\n");
    EXPECT_EQ(game_process::ReadAll(data / "preferences.json"), saved);
    ASSERT_TRUE(first.Send("quit"));
    EXPECT_EQ(first.Finish(30.0), 0);

    // Once the first has gone the folder is free again.
    const game_process::Outcome after = game_process::RunGame(
        "--headless --script - --data-dir '" + data.string() + "'", "wait 0.5\nquit\n");
    EXPECT_EQ(after.code, 0) << after.err;
    fs::remove_all(data);
}

}  // namespace
