#include "engine/platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace {

// A frame that would show the same picture as the one on screen is not drawn again; anything
// that shows must still bring a new frame.
TEST(SdlPlatform, DrawsAgainOnlyWhenSomethingThatShowsChanged) {
    // The 0 keeps a video driver that the environment already names; offscreen is just the
    // default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    engine::SdlPlatform platform;
    std::string error;
    ASSERT_TRUE(platform.Open(error)) << error;
    engine::Scene& scene = e.Scenes().Persistent();
    engine::SceneObject& box = scene.CreateObject("Box");
    box.AddComponent<engine::ImageView>().color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::SceneObject& caption = scene.CreateObject("Caption");
    auto& label = caption.AddComponent<engine::TextLabel>();
    label.SetText("a");
    engine::SceneObject& press = scene.CreateObject("Press");
    press.GetRect().anchoredPosition = {0, 600};
    press.AddComponent<engine::ImageView>();
    press.AddComponent<engine::Button>();
    // Both results are stored before they are combined, so the second draw is attempted even when
    // the first one declined.
    const auto drawsOnce = [&](const std::function<void()>& change) {
        change();
        const bool drew = platform.DrawFrame(e);
        const bool drewAgain = platform.DrawFrame(e);
        return drew && !drewAgain;
    };

    ASSERT_TRUE(drawsOnce([] {}));  // the first frame, then nothing new

    EXPECT_TRUE(drawsOnce([&] {
        // The tween lasts a second, so it is still under way in the next step, which does nothing
        // but advance time by another 0.1.
        e.Tweens().MoveTo(box, {300, 300}, 1.0f);
        e.Frame(0.1f);
    })) << "a running tween";
    EXPECT_TRUE(drawsOnce([&] { e.Frame(0.1f); })) << "the tween moving on";
    EXPECT_TRUE(drawsOnce([&] { label.SetText("b"); })) << "a text change";
    EXPECT_TRUE(drawsOnce([&] { caption.SetActive(false); })) << "an activation";
    EXPECT_TRUE(drawsOnce([&] {
        e.Pointer().Press(press.GetRect().WorldCenter());
        e.Frame(0.016f);
    })) << "a press held down";
    EXPECT_TRUE(drawsOnce([&] {
        e.Pointer().Release(press.GetRect().WorldCenter());
        e.Frame(0.016f);
    })) << "its release";
    EXPECT_TRUE(platform.DrawFrame(e, true)) << "a forced frame";
    // Seven changes drew one frame each and the forced frame makes eight; the declined second
    // calls must not count.
    EXPECT_EQ(platform.DrawnFrames(), 8);
}

// A new scene's texts are made over the frames before it shows, a share in each while the old
// picture stays, and the frame that shows it makes none: no frame both makes them all and draws.
TEST(SdlPlatform, MakesANewScenesTextsInTheFramesBeforeItShows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    engine::SdlPlatform platform;
    std::string error;
    ASSERT_TRUE(platform.Open(error)) << error;
    e.Scenes().Persistent().CreateObject("Box").AddComponent<engine::ImageView>();
    ASSERT_TRUE(platform.DrawFrame(e));
    // Long texts fitted down from a large size: more than one frame's share to make, and no more
    // texts than frames may be held, each of which makes at least one.
    constexpr int Lines = engine::FrameDriver::MostHeldFrames - 1;
    engine::Json objects = engine::Json::array();
    for (int i = 0; i < Lines; ++i) {
        objects.push_back({{"name", "Line" + std::to_string(i)},
                           {"rect", {{"size", {300, 60}}}},
                           {"text",
                            {{"text", "The guest number " + std::to_string(i) +
                                          " waits at the door with a long story to tell"},
                             {"size", 90},
                             {"minSize", 10}}}});
    }
    e.Scenes().Open("lines.json",
                    std::make_shared<const engine::Json>(engine::Json{{"objects", objects}}));
    const auto renders = [&platform] { return platform.Drawer()->Texts().Renders(); };

    EXPECT_FALSE(platform.DrawFrame(e)) << "the build frame";
    int held = 0;
    int made = renders();
    while (!platform.DrawFrame(e)) {
        EXPECT_GT(renders(), made) << "a frame held without making anything";
        made = renders();
        ++held;
        ASSERT_LT(held, engine::FrameDriver::MostHeldFrames);
    }
    EXPECT_GT(held, 0);
    EXPECT_EQ(renders(), made) << "the frame that shows the scene made its texts";
    EXPECT_EQ(renders(), Lines);
}

}  // namespace
