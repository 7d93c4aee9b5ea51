#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "hud/HintMB.h"
#include "scenes/GameScenes.h"

namespace {

// A hint panel starting at neither place, its two markers and its button.
class Hint : public ::testing::Test {
  protected:
    Hint() : e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content")) {
        GameScenes::Register(e, GameOptions{});
        problems = BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
          "objects": [
            {"name": "Open", "rect": {"position": [0, -100], "size": [800, 600]}},
            {"name": "Closed", "rect": {"position": [400, -900], "size": [800, 600]}},
            {"name": "Panel", "rect": {"position": [100, 100], "size": [300, 300]}},
            {"name": "Toggle", "rect": {"position": [400, 800], "size": [100, 100]}, "image": {},
             "button": {}},
            {"name": "Hint", "components": [{"type": "HintMB", "OpenRect": "@/Open",
              "CloseRect": "@/Closed", "Rect": "@/Panel", "Button": "@/Toggle", "Duration": 0.4}]}]})")));
        e.Frame(0.01f);
    }
    void Tap() {
        e.Pointer().Tap(Find("Toggle").GetRect().WorldCenter());
        e.Frame(0.01f);
    }
    engine::SceneObject& Find(const char* name) { return *e.Scenes().Persistent().Find(name); }
    bool At(const char* marker) {
        const engine::Rect& panel = Find("Panel").GetRect();
        const engine::Rect& place = Find(marker).GetRect();
        const engine::Vector2 a = panel.WorldPosition(), b = place.WorldPosition();
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f &&
               std::abs(panel.size.x - place.size.x) < 0.01f &&
               std::abs(panel.size.y - place.size.y) < 0.01f;
    }

    engine::Engine e;
    std::vector<std::string> problems;
};

// The first tap opens it, wherever it was authored to start; the next tap closes it.
TEST_F(Hint, TheButtonOpensThenClosesThePanel) {
    ASSERT_EQ(problems, std::vector<std::string>{});

    Tap();
    e.Run(0.5f, 0.05f);
    const bool opened = At("Open");
    Tap();
    e.Run(0.5f, 0.05f);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(At("Closed"));
    EXPECT_FALSE(Find("Hint").GetComponent<HintMB>()->IsOpen());
}

// A second tap while it opens turns it back from where it is: it ends closed.
TEST_F(Hint, ASecondTapDuringTheOpeningClosesItFromWhereItIs) {
    Tap();
    e.Run(0.2f, 0.05f);
    const engine::Vector2 midway = Find("Panel").GetRect().WorldPosition();
    Tap();
    e.Frame(0.05f);
    const engine::Vector2 turning = Find("Panel").GetRect().WorldPosition();
    e.Run(0.5f, 0.05f);

    EXPECT_FALSE(At("Open"));
    EXPECT_TRUE(At("Closed"));
    EXPECT_LT(std::abs(turning.y - midway.y), 200.0f);  // no jump back to the start
}

}  // namespace
