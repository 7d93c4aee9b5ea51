/*
 * Lays out five children, one of them inactive, in a real engine frame and compares their world
 * centres with positions worked out by hand, then checks that nothing moves once the layout is
 * off.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/GridLayout.h"

namespace {

TEST(GridLayout, PlacesActiveChildrenInCentredRowsAndLeavesThemWhenOff) {
    engine::Engine e;
    engine::SceneObject& grid = e.Scenes().Persistent().CreateObject("Grid");
    grid.GetRect().size = {700, 500};
    auto& layout = grid.AddComponent<engine::GridLayout>();
    layout.cellSize = {200, 100};
    layout.spacing = {50, 20};
    // Three cells of 200 and two gaps of 50 fill the width of 700 exactly, so a full row starts at
    // the left edge.
    layout.columns = 3;
    for (const char* name : {"A", "B", "Hidden", "C", "D"}) {
        grid.CreateChild(name);
    }
    grid.FindDescendant("Hidden")->SetActive(false);

    e.Frame(0.016f);

    const auto centre = [&](const char* name) {
        return grid.FindDescendant(name)->GetRect().WorldCenter();
    };
    // Grid's top-left corner is at (540 - 350, 960 - 250) = (190, 710).
    EXPECT_EQ(centre("A"), engine::Vector2(190 + 100, 710 + 50));
    EXPECT_EQ(centre("B"), engine::Vector2(190 + 350, 710 + 50));
    EXPECT_EQ(centre("C"), engine::Vector2(190 + 600, 710 + 50));
    EXPECT_EQ(centre("D"), engine::Vector2(190 + 350, 710 + 170));  // a short row is centred

    layout.SetEnabled(false);
    // With the layout still on, a fifth active child would push C into the second row.
    grid.FindDescendant("Hidden")->SetActive(true);
    e.Frame(0.016f);

    EXPECT_EQ(centre("C"), engine::Vector2(190 + 600, 710 + 50));
}

}  // namespace
