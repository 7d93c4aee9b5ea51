#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameLink.h"
#include "app/TestPack.h"

namespace {

namespace fs = std::filesystem;

// A program plays the game through a pipe: each line runs as it arrives and its dump comes back
// at once, while the game's input is still open.
TEST(PipedPlay, EachLineRunsAndAnswersBeforeTheInputEnds) {
    const fs::path data = fs::path(::testing::TempDir()) / "partydoor-piped-play";
    fs::remove_all(data);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameLink game;
    std::string error;
    ASSERT_TRUE(game.Start(PARTYDOOR_BINARY,
                           {"--headless", "--script", "-", "--data-dir", data.string(), "--content",
                            TestPack().string()},
                           error))
        << error;

    std::string why;
    ASSERT_TRUE(game.Send("wait 0.5"));
    ASSERT_TRUE(game.Send("dump"));
    const std::optional<std::string> menu = game.ReadLine(30.0, why);
    ASSERT_TRUE(menu) << why;
    EXPECT_EQ(nlohmann::json::parse(*menu)["scene"], "scenes/menu.json");

    // The next line depends on what the first answer showed, as a player's would.
    ASSERT_TRUE(game.Send("tap NewGameButton"));
    ASSERT_TRUE(game.Send("wait 1"));
    ASSERT_TRUE(game.Send("dump"));
    const std::optional<std::string> night = game.ReadLine(30.0, why);
    ASSERT_TRUE(night) << why;
    EXPECT_EQ(nlohmann::json::parse(*night)["scene"], "scenes/gameplay.json");

    ASSERT_TRUE(game.Send("quit"));
    EXPECT_EQ(game.Finish(30.0), 0);
}

}  // namespace
