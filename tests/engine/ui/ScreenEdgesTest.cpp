#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScreenArea.h"

// Objects that keep to the screen's edges: a screen 200 units taller above and below than the
// canvas and 100 wider each side, whose safe area leaves 80 at the top and 30 at the bottom.
namespace {

using engine::EdgeRule;
using engine::Rect;
using engine::ScreenArea;
using engine::Vector2;

const ScreenArea kScreen({100.0f, 200.0f, 100.0f, 200.0f}, {0.0f, 80.0f, 0.0f, 30.0f});

EdgeRule Rule(std::array<bool, 4> follow, std::array<bool, 4> extend) {
    EdgeRule rule;
    rule.follow = follow;
    rule.extend = extend;
    return rule;
}

struct Case {
    const char* what;
    EdgeRule rule;
    Vector2 topLeft;      // of the extent, on the canvas
    Vector2 bottomRight;  // of the extent
    Vector2 child;        // the centre of a child placed 10 right and 20 down of the top left
};

TEST(ScreenEdges, MoveAndExtendObjectsWhileTheirChildrenKeepTheirPlaces) {
    // A bar 1080x180 at the top of the canvas; lefts, tops, rights and bottoms in that order.
    const Case cases[] = {
        {"nothing", {}, {0, 0}, {1080, 180}, {10, 20}},
        {"follows the top's safe edge",
         Rule({false, true, false, false}, {}),
         {0, -120},
         {1080, 60},
         {10, -100}},
        {"follows the top and reaches the screen's top and sides",
         Rule({false, true, false, false}, {true, true, true, false}),
         {-100, -200},
         {1180, 60},
         {10, -100}},
        {"extends everywhere, staying put",
         Rule({}, {true, true, true, true}),
         {-100, -200},
         {1180, 380},
         {10, 20}},
        {"follows the bottom's safe edge",
         Rule({false, false, false, true}, {}),
         {0, 170},
         {1080, 350},
         {10, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene scene("test", &kScreen);
        engine::SceneObject& bar = scene.CreateObject("Bar");
        Rect& rect = bar.GetRect();
        rect.anchor = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.size = {1080.0f, 180.0f};
        rect.edges = c.rule;
        engine::SceneObject& child = bar.CreateChild("Child");
        child.GetRect().anchor = {0.0f, 0.0f};
        child.GetRect().size = {0.0f, 0.0f};
        child.GetRect().anchoredPosition = {10.0f, 20.0f};

        const auto corners = rect.WorldCorners();

        EXPECT_EQ(corners[0], c.topLeft);
        EXPECT_EQ(corners[2], c.bottomRight);
        EXPECT_EQ(child.GetRect().WorldCenter(), c.child);
        EXPECT_TRUE(rect.Contains(c.topLeft + Vector2{1.0f, 1.0f}));
        // Put back where it is, the object stays there: the edges' shift is not its own.
        const Vector2 at = rect.WorldPosition();
        rect.SetWorldPosition(at);
        EXPECT_EQ(rect.WorldPosition(), at);
    }
}

// Without a screen (a scratch scene, the start-up check) the rule changes nothing.
TEST(ScreenEdges, AScratchSceneKeepsTheCanvas) {
    engine::Scene scene("check");
    engine::SceneObject& bar = scene.CreateObject("Bar");
    bar.GetRect().edges = Rule({false, true, false, false}, {true, true, true, true});

    EXPECT_EQ(bar.GetRect().WorldCenter(), Vector2(540.0f, 960.0f));
}

}  // namespace
