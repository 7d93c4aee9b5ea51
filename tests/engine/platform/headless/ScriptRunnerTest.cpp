/*
 * Drives a real Engine through ScriptRunner's text commands and checks what comes out. The tests
 * build a Menu, ask it for a runner and hand single commands to Execute, which reports failure
 * through its error string, or a whole script to Run, which returns an exit code and writes
 * failures to err with the script's name and line number. Effects are read back from the menu: its
 * click count, the engine's frame counter and clocks, and the captured output. The frame counter
 * also shows what ran, as a tap costs one frame and a refused command none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Button;
using engine::Engine;
using engine::SceneObject;
using engine::ScriptRunner;

// A small menu: a Play button with a label, a spare button beside it, a hidden button and a
// button inside a faded-out panel.
struct Menu {
    // The pointers below lead to objects inside this engine, so they are good for no longer than
    // the Menu itself.
    Engine engine{QuietOptions()};
    std::ostringstream out;
    std::ostringstream err;
    SceneObject* canvas = nullptr;
    SceneObject* play = nullptr;
    Button* playButton = nullptr;
    int clicks = 0;

    Menu() {
        canvas = &engine.Scenes().Persistent().CreateObject("Canvas");
        canvas->GetRect().size = engine::Rect::CanvasSize;
        play = &AddButton(*canvas, "Play", {0.0f, 0.0f});
        playButton = play->GetComponent<Button>();
        // Holds this, so a Menu has to stay at the address where it was built; after a move the
        // handler would still count in the old one.
        playButton->onClick.Subscribe([this] { ++clicks; });
        play->CreateChild("Label").AddComponent<engine::TextLabel>().SetText("Play");
        AddButton(*canvas, "Spare", {0.0f, 300.0f});
        // Inactive by its own flag, whereas Ghost below is active itself and hidden by its panel's
        // alpha of 0; the tests need both ways of being unseen.
        AddButton(*canvas, "Hidden", {0.0f, -300.0f}).SetActive(false);
        SceneObject& panel = canvas->CreateChild("Panel");
        panel.AddComponent<engine::FadeGroup>().alpha = 0.0f;
        AddButton(panel, "Ghost", {0.0f, 600.0f});
    }

    // Offsets count from the middle of the canvas: Play at (0, 0) is dumped at 540, 960, and Spare
    // at y +300 comes out at 1260.
    static SceneObject& AddButton(SceneObject& parent, const std::string& name,
                                  engine::Vector2 at) {
        SceneObject& object = parent.CreateChild(name);
        object.GetRect().anchoredPosition = at;
        object.GetRect().size = {400.0f, 120.0f};
        object.AddComponent<engine::ImageView>().picture = "pictures/button.png";
        object.AddComponent<Button>();
        return object;
    }

    // The runner keeps writing to this Menu's streams and driving its engine, so it must not
    // outlive the Menu. The options give the seconds per frame first and the screenshot function
    // second; without that function a screenshot command is refused.
    ScriptRunner Runner(engine::ScriptOptions options = {}) {
        return ScriptRunner(engine, out, err, std::move(options));
    }
};

TEST(ScriptRunner, TapReachesOnlyAButtonAFingerWouldReach) {
    struct Case {
        const char* what;
        std::function<void(Menu&)> arrange;
        int clicks;
    };
    const std::vector<Case> cases{
        {"plain", [](Menu&) {}, 1},
        {"covered by a later sibling",
         [](Menu& m) {
             // Created after Play under the same parent, so it lies on top. At 1000 by 1000 it
             // covers the 400 by 120 button whole and keeps the tap from it, although it has no
             // Button of its own.
             SceneObject& cover = m.canvas->CreateChild("Cover");
             cover.GetRect().size = {1000.0f, 1000.0f};
             cover.AddComponent<engine::ImageView>();
         },
         0},
        {"disabled", [](Menu& m) { m.playButton->SetEnabled(false); }, 0},
        {"not interactable", [](Menu& m) { m.playButton->interactable = false; }, 0},
    };
    for (const Case& c : cases) {
        // A new Menu for each case, since the arrangement, the clicks and the frame count would
        // carry over.
        Menu menu;
        c.arrange(menu);
        ScriptRunner runner = menu.Runner();
        std::string error;

        const bool ok = runner.Execute("tap Play", error);

        // A tap that clicks nothing is still a success: the command fails when its target cannot
        // be seen or found, not when no handler runs.
        EXPECT_TRUE(ok) << c.what << ": " << error;
        EXPECT_EQ(menu.clicks, c.clicks) << c.what;
        EXPECT_EQ(menu.engine.Time().Frame(), 1) << c.what << ": the tap is dispatched at once";
    }
}

TEST(ScriptRunner, TapOnAHiddenOrMissingObjectIsAnError) {
    // An object that was found is named by its full path, one that was not by the words typed:
    // "Hidden" comes back as 'Canvas/Hidden', "Nobody" unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tap Hidden", "tap: 'Canvas/Hidden' is not visible"},
        {"tap Ghost", "tap: 'Canvas/Panel/Ghost' is not visible"},
        {"tap Nobody", "tap: no object 'Nobody'"},
        {"tap Panel/Nobody", "tap: no object 'Panel/Nobody'"},
    };
    for (const auto& [line, message] : cases) {
        Menu menu;
        ScriptRunner runner = menu.Runner();
        std::string error;

        const bool ok = runner.Execute(line, error);

        EXPECT_FALSE(ok) << line;
        EXPECT_EQ(error, message);
        EXPECT_EQ(menu.engine.Time().Frame(), 0) << line;
    }
}

TEST(ScriptRunner, FindTakesNamesAndPathsAndPrefersWhatIsVisible) {
    Menu menu;
    Menu::AddButton(*menu.canvas, "Hidden", {0.0f, 500.0f});  // a visible twin, later in order
    ScriptRunner runner = menu.Runner();

    SceneObject* byName = runner.Find("Label");
    SceneObject* byFullPath = runner.Find("Canvas/Play/Label");
    SceneObject* byTailPath = runner.Find("Play/Label");
    // A path matches from its end in whole names: "lay" is no match for "Play", though the text of
    // the full path does end that way.
    SceneObject* partOfAName = runner.Find("lay/Label");
    // One name more than the label's own path has, so nothing above Canvas is left to match
    // Screen.
    SceneObject* pastTheRoot = runner.Find("Screen/Canvas/Play/Label");
    SceneObject* twin = runner.Find("Hidden");

    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->Path(), "Canvas/Play/Label");
    EXPECT_EQ(byFullPath, byName);
    EXPECT_EQ(byTailPath, byName);
    EXPECT_EQ(partOfAName, nullptr);
    EXPECT_EQ(pastTheRoot, nullptr);
    ASSERT_NE(twin, nullptr);
    // The first Hidden is inactive, so an active result proves that the later twin was picked.
    EXPECT_TRUE(twin->ActiveSelf());
}

TEST(ScriptRunner, DumpShowsWhatAPlayerWouldSee) {
    Menu menu;
    menu.canvas->FindPath("Spare")->GetComponent<Button>()->interactable = false;
    // Halves the 400 by 120 button to the 200 by 60 expected below; x and y stay at 540 and 960,
    // as they give the centre.
    menu.canvas->FindPath("Play")->GetRect().scale = {0.5f, 0.5f};
    // The dump rounds to one decimal, hence the -12.3 below.
    menu.canvas->FindPath("Spare")->GetRect().eulerAngles.z = -12.34f;
    menu.engine.Time().SetTimeScale(0.0f);
    ScriptRunner runner = menu.Runner();
    std::string error;

    ASSERT_TRUE(runner.Execute("dump", error)) << error;

    const std::string line = menu.out.str();
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const auto dump = nlohmann::ordered_json::parse(line);
    // Menu puts everything in the persistent scene and loads no other, so there is no scene to
    // name.
    EXPECT_TRUE(dump["scene"].is_null());
    EXPECT_EQ(dump["timeScale"], 0.0);
    std::vector<std::string> paths;
    for (const auto& object : dump["objects"]) {
        paths.push_back(object["path"]);
    }
    // Parents come before their children, and siblings in order of creation. Canvas/Hidden is
    // absent because it is inactive, while the faded Ghost is listed and marked as not visible.
    // The indexes used below count in this list.
    const std::vector<std::string> expected{"Canvas",       "Canvas/Play",  "Canvas/Play/Label",
                                            "Canvas/Spare", "Canvas/Panel", "Canvas/Panel/Ghost"};
    EXPECT_EQ(paths, expected);
    const auto& play = dump["objects"][1];
    // Compared as text, with ordered_json keeping the keys as they were written, so a change in
    // their order fails too.
    EXPECT_EQ(play.dump(),
              R"({"path":"Canvas/Play","visible":true,"x":540.0,"y":960.0,"w":200.0,"h":60.0,)"
              R"("picture":"pictures/button.png","enabled":true,"interactable":true})");
    EXPECT_EQ(dump["objects"][2]["text"], "Play");
    EXPECT_EQ(dump["objects"][3]["interactable"], false);
    EXPECT_EQ(dump["objects"][3]["rotation"], -12.3) << "only a turned rect says how far";
    EXPECT_FALSE(dump["objects"][4].contains("rotation"));
    EXPECT_EQ(dump["objects"][3]["y"], 1260.0);
    EXPECT_EQ(dump["objects"][5]["visible"], false);
}

TEST(ScriptRunner, WaitCountsUnscaledTimeSoAFrozenGameMovesOn) {
    Menu menu;
    menu.engine.Time().SetTimeScale(0.0f);
    // At 0.1 seconds a frame, "wait 0.5" takes 5 frames and "wait 0" adds none.
    ScriptRunner runner = menu.Runner({0.1f, {}});
    std::string error;

    ASSERT_TRUE(runner.Execute("wait 0.5", error)) << error;
    ASSERT_TRUE(runner.Execute("wait 0", error)) << error;

    EXPECT_EQ(menu.engine.Time().Frame(), 5);
    EXPECT_NEAR(menu.engine.Time().UnscaledTime(), 0.5, 1e-5);
    EXPECT_EQ(menu.engine.Time().Time(), 0.0);
}

TEST(ScriptRunner, ScriptRunsToQuitSkippingCommentsAndBlanks) {
    Menu menu;
    std::vector<bool> focus;
    menu.engine.focusChanged.Subscribe([&](bool gained) { focus.push_back(gained); });
    std::vector<std::string> shots;
    ScriptRunner runner = menu.Runner({1.0f / 60.0f, [&](const std::string& file, std::string&) {
                                           shots.push_back(file);
                                           return true;
                                       }});
    // Mixes the odd line shapes: a comment line, a blank one, a trailing comment with a carriage
    // return, and a file name with a space in it that must end before the blanks and the "#".
    std::istringstream script(
        "# a menu visit\n"
        "\n"
        "frames 2   # settle\r\n"
        "tapxy 540 960\n"
        "focus lost\n"
        "focus gained\n"
        "screenshot shots/menu 1.png  # the whole screen\n"
        "quit\n"
        "frames 100\n");

    const int code = runner.Run(script, "visit.pd");

    EXPECT_EQ(code, ScriptRunner::Success);
    EXPECT_EQ(menu.err.str(), "");
    // Two from "frames 2" and one from the tap; the focus and screenshot lines add none, and
    // "frames 100" after quit is not reached.
    EXPECT_EQ(menu.engine.Time().Frame(), 3);
    EXPECT_EQ(menu.clicks, 1);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(shots, (std::vector<std::string>{"shots/menu 1.png"}));
}

TEST(ScriptRunner, BadLineStopsTheScriptWithOneErrorLine) {
    // Numbers are held to a narrow form: hexadecimal, nan, extra words and values out of range are
    // refused. In quoted input, control characters and stray bytes are written as escapes, so the
    // byte 1b becomes the four characters \x1b; the two-byte control c2 9b is escaped as well,
    // while the valid UTF-8 letter c3 a9 stays. The split literals keep the "2" after \x9b from
    // being read as part of the escape.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait wants a number of seconds from 0 to 86400, not ''"},
        {"wait soon", "wait wants a number of seconds from 0 to 86400, not 'soon'"},
        {"wait -1", "wait wants a number of seconds from 0 to 86400, not '-1'"},
        {"wait 1 2", "wait wants a number of seconds from 0 to 86400, not '1 2'"},
        {"wait 1e300", "wait wants a number of seconds from 0 to 86400, not '1e300'"},
        {"wait 0x10", "wait wants a number of seconds from 0 to 86400, not '0x10'"},
        {"frames 1.5", "frames wants a whole number of frames from 0 to 10000000, not '1.5'"},
        {"frames -2", "frames wants a whole number of frames from 0 to 10000000, not '-2'"},
        {"frames 99999999999",
         "frames wants a whole number of frames from 0 to 10000000, not '99999999999'"},
        {"tap", "tap wants an object name or path"},
        {"tapxy 10", "tapxy wants two numbers X Y within ±100000, not '10'"},
        {"tapxy 10 nan", "tapxy wants two numbers X Y within ±100000, not '10 nan'"},
        {"tapxy 1e308 5", "tapxy wants two numbers X Y within ±100000, not '1e308 5'"},
        {"tapxy 0x10 5", "tapxy wants two numbers X Y within ±100000, not '0x10 5'"},
        {"tap \x1b[2J\x07", "tap: no object '\\x1b[2J\\x07'"},
        {"tap \xc2\x9b"
         "2J caf\xc3\xa9 \x9b",
         "tap: no object '\\xc2\\x9b"
         "2J caf\xc3\xa9 \\x9b'"},
        {"focus sideways", "focus wants 'lost' or 'gained', not 'sideways'"},
        {"key Tab",
         "key wants one of Escape, Enter, Space, Left, Right, Backspace, P, S, 1, 2, "
         "not 'Tab'"},
        {"key",
         "key wants one of Escape, Enter, Space, Left, Right, Backspace, P, S, 1, 2, not ''"},
        {"dump all", "dump takes no argument, not 'all'"},
        {"quit now", "quit takes no argument, not 'now'"},
        {"screenshot", "screenshot wants a file name"},
        {"screenshot a.png", "screenshot is not available in this run"},
    };
    for (const auto& [line, message] : cases) {
        Menu menu;
        ScriptRunner runner = menu.Runner();
        std::istringstream script("frames 1\n" + line + "\nframes 5\n");

        const int code = runner.Run(script, "bad.pd");

        EXPECT_EQ(code, ScriptRunner::ScriptError) << line;
        EXPECT_EQ(menu.err.str(), "bad.pd:2: " + message + "\n");
        EXPECT_EQ(menu.engine.Time().Frame(), 1) << line << ": nothing runs after the bad line";
    }
}

// A line past the limit stops the script without being kept whole, and what an error line quotes
// of a long line is cut.
TEST(ScriptRunner, LongLinesAreRefusedAndLongQuotesCut) {
    {
        Menu menu;
        ScriptRunner runner = menu.Runner();
        // The "wait " in front brings this line to MaxLineBytes plus 5, just over the limit.
        std::istringstream tooLong("frames 1\nwait " +
                                   std::string(ScriptRunner::MaxLineBytes, '9') + "\nframes 5\n");
        EXPECT_EQ(runner.Run(tooLong, "long.pd"), ScriptRunner::ScriptError);
        EXPECT_EQ(menu.err.str(), "long.pd:2: a line may hold at most 65536 bytes\n");
        EXPECT_EQ(menu.engine.Time().Frame(), 1);
    }
    Menu menu;
    ScriptRunner runner = menu.Runner();
    // Within the line limit, so it fails as a missing object; the message must come out below 1000
    // bytes, with an ellipsis where the 5000 letters were cut.
    std::istringstream longName("tap " + std::string(5000, 'x') + "\n");
    EXPECT_EQ(runner.Run(longName, "name.pd"), ScriptRunner::ScriptError);
    EXPECT_LT(menu.err.str().size(), 1000u);
    EXPECT_NE(menu.err.str().find("…"), std::string::npos);
}

TEST(ScriptRunner, FailedScreenshotNamesTheReason) {
    Menu menu;
    // The function reports failure by returning false and leaves the reason in its second
    // argument, which the runner puts at the end of the error line.
    ScriptRunner runner = menu.Runner({1.0f / 60.0f, [](const std::string&, std::string& why) {
                                           why = "folder is read-only";
                                           return false;
                                       }});
    std::istringstream script("screenshot out/a.png\n");

    const int code = runner.Run(script, "shot.pd");

    EXPECT_EQ(code, ScriptRunner::ScriptError);
    EXPECT_EQ(menu.err.str(), "shot.pd:1: screenshot out/a.png failed: folder is read-only\n");
}

}  // namespace
