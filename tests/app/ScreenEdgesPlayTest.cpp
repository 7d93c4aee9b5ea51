#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PackRun.h"

// A screen of another shape than the design canvas, played through the binary: the room reaches
// the screen's edges, the top bar and the door's buttons keep to the safe area's top and bottom,
// and everything in between stays where the canvas puts it.
namespace {

using pack_run::Json;
using pack_run::Object;
using pack_run::Play;

// Past the guided night, a guest at the door.
const std::string kProgress = R"({"Session":{"CurrentNight":0},"Tutor":{"IsPassed":true}})";
const std::string kToTheDoor =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 9\ndump\n";

// What of the night keeps to the screen's edges (with what lies under them).
const std::vector<std::string> kKeepers = {
    "Gameplay/Background", "Gameplay/EndPoint",   "Gameplay/HallwayFront",
    "Gameplay/TopBar",     "Gameplay/BullyBadge", "Gameplay/MoneyNotes",
    "Gameplay/Desk",       "Gameplay/EndButton",  "Gameplay/EntryButton",
    "Gameplay/HintButton", "Gameplay/HintPanel",  "Gameplay/HintCloseRect",
};

bool IsKeeper(const std::string& path) {
    for (const std::string& keeper : kKeepers) {
        if (path == keeper || path.rfind(keeper + "/", 0) == 0) {
            return true;
        }
    }
    return path.size() >= 4 && path.compare(path.size() - 4, 4, "/Dim") == 0;
}

struct Box {
    double left, top, right, bottom, x, y;
};
Box BoxOf(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    if (object == nullptr) {
        ADD_FAILURE() << path << " is not in the dump";
        return {};
    }
    const double x = (*object)["x"], y = (*object)["y"], w = (*object)["w"], h = (*object)["h"];
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2, x, y};
}

TEST(ScreenEdgesPlay, ATallPhoneShowsTheRoomToItsEdgesAndTheBarsInsideItsSafeArea) {
    // 390x844 with a notch of 47 and a home bar of 34 pixels: a canvas pixel is 1080/390 units,
    // the screen reaches 207.7 above the canvas and 210.5 below, its safe area 130.2 and 94.2 in.
    const auto run = Play(kToTheDoor + "screen 390 844 47 0 34 0\ndump\n", kProgress);
    ASSERT_EQ(run.dumps.size(), 2u) << run.outcome.err;
    const Json& canvas = run.dumps[0];
    const Json& phone = run.dumps[1];

    // The room and the desk reach the screen's top and bottom.
    EXPECT_NEAR(BoxOf(phone, "Gameplay/Background").top, -207.7, 1.0);
    EXPECT_NEAR(BoxOf(phone, "Gameplay/Background").bottom, 2130.5, 1.0);
    EXPECT_NEAR(BoxOf(phone, "Gameplay/Desk").bottom, 2130.5, 1.0);
    EXPECT_NEAR(BoxOf(phone, "Gameplay/Desk").top, BoxOf(canvas, "Gameplay/Desk").top, 0.1);
    // The top bar's strip reaches the screen's top; what it holds is as far under the notch as
    // it was under the canvas's top.
    EXPECT_NEAR(BoxOf(phone, "Gameplay/TopBar").top, -207.7, 1.0);
    EXPECT_NEAR(BoxOf(phone, "Gameplay/TopBar/Coin").y, 80.0 - 77.5, 1.0);
    EXPECT_NEAR(BoxOf(phone, "Gameplay/TopBar/PauseButton").y, 85.0 - 77.5, 1.0);
    // The door's buttons sit as far above the home bar as they sat above the canvas's bottom.
    EXPECT_NEAR(BoxOf(phone, "Gameplay/EntryButton").y, 1828.0 + 116.3, 1.0);
    EXPECT_NEAR(BoxOf(phone, "Gameplay/EndButton").y, 1828.0 + 116.3, 1.0);
    // Everything else, the guest at the door with it, keeps its shape and place (the same
    // objects in the same order: no frame ran between the two dumps).
    const Json& before = canvas["objects"];
    const Json& after = phone["objects"];
    ASSERT_EQ(after.size(), before.size());
    int compared = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string path = before[i]["path"];
        ASSERT_EQ(after[i]["path"], path);
        if (IsKeeper(path)) {
            continue;
        }
        for (const char* key : {"x", "y", "w", "h"}) {
            EXPECT_EQ(after[i][key], before[i][key]) << path << " " << key;
        }
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

TEST(ScreenEdgesPlay, AWideScreenShowsTheRoomSidewaysAndTheBarsWhereTheyWere) {
    // 768x1024: the canvas is 576 pixels wide in it, the screen reaches 180 units either side.
    const auto run =
        Play(kToTheDoor + "screen 768 1024\ndump\ntap TopBar/PauseButton\ndump\n", kProgress);
    ASSERT_EQ(run.dumps.size(), 3u) << run.outcome.err;
    const Json& canvas = run.dumps[0];
    const Json& wide = run.dumps[1];

    for (const char* path :
         {"Gameplay/Background", "Gameplay/HallwayFront", "Gameplay/Desk", "Gameplay/TopBar"}) {
        SCOPED_TRACE(path);
        EXPECT_NEAR(BoxOf(wide, path).left, -180.0, 1.0);
        EXPECT_NEAR(BoxOf(wide, path).right, 1260.0, 1.0);
    }
    EXPECT_EQ(BoxOf(wide, "Gameplay/TopBar/Coin").y, BoxOf(canvas, "Gameplay/TopBar/Coin").y);
    EXPECT_EQ(BoxOf(wide, "Gameplay/EntryButton").y, BoxOf(canvas, "Gameplay/EntryButton").y);
    // The pause menu's dim covers the whole screen.
    ASSERT_TRUE(pack_run::Visible(run.dumps[2], "Gameplay/PauseMenu/Dim"));
    EXPECT_NEAR(BoxOf(run.dumps[2], "Gameplay/PauseMenu/Dim").left, -180.0, 1.0);
}

// A phone held on its side covers the game with the hint to turn it upright, which takes the
// taps meant for what lies under it; upright again, the game is there as it was.
TEST(ScreenEdgesPlay, APhoneOnItsSideIsAskedToTurnUpright) {
    const auto run = Play(
        "wait 1\nscreen 844 390 0 47 21 47 sideways\nframes 1\ndump\ntap NewGameButton\nwait 1\n"
        "screen 390 844\nframes 1\ndump\ntap NewGameButton\nwait 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u) << run.outcome.err;

    EXPECT_TRUE(pack_run::Visible(run.dumps[0], "Initer/TurnHint"));
    EXPECT_EQ(pack_run::Text(run.dumps[0], "Initer/TurnHint/Text"),
              "Turn your phone upright to play");
    EXPECT_NEAR(BoxOf(run.dumps[0], "Initer/TurnHint").left,
                BoxOf(run.dumps[0], "MainMenu/Background").left, 0.1);
    EXPECT_EQ(run.dumps[1]["scene"], "scenes/menu.json");  // the tap met the hint
    EXPECT_EQ(Object(run.dumps[1], "Initer/TurnHint"), nullptr);
    EXPECT_EQ(run.dumps[2]["scene"], "scenes/gameplay.json");
}

TEST(ScreenEdgesPlay, AScreenThatIsNoScreenIsABadLine) {
    for (const char* line : {"screen 390", "screen 0 844", "screen 390 844 47", "screen -1 5",
                             "screen 390 844 1 2 3 x", "screen sideways"}) {
        SCOPED_TRACE(line);
        const auto run = Play(std::string(line) + "\ndump\n");

        EXPECT_NE(run.outcome.err.find("stdin:1: screen wants WIDTH HEIGHT"), std::string::npos)
            << run.outcome.err;
        EXPECT_TRUE(run.dumps.empty());
    }
}

}  // namespace
