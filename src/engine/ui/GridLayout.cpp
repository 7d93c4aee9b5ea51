/*
 * Gives each active child a cell by its position among the active siblings, filling rows from left
 * to right and then downwards. Update repeats this every frame, so other writes to a child's
 * anchor, size or anchored position do not last while the component runs.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

void GridLayout::Update(float /*deltaTime*/) {
    Arrange();
}

void GridLayout::Arrange() {
    const int perRow = std::max(1, columns);
    int count = 0;
    for (const auto& child : Object().Children()) {
        count += child->ActiveSelf() ? 1 : 0;
    }
    const auto span = [](int cells, float cell, float gap) {
        return static_cast<float>(cells) * cell + static_cast<float>(std::max(0, cells - 1)) * gap;
    };
    int i = 0;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const int row = i / perRow;
        const int column = i % perRow;
        // With 5 children in rows of 3, the second row holds min(3, 5 - 3) = 2. Cells 200 wide
        // without spacing then shift by (600 - 400) * 0.5 = 100.
        const int inRow = std::min(perRow, count - row * perRow);
        const float shift =
            centerRows
                ? (span(perRow, cellSize.x, spacing.x) - span(inRow, cellSize.x, spacing.x)) * 0.5f
                : 0.0f;
        Rect& rect = child->GetRect();
        rect.anchor = {0.0f, 0.0f};  // measured from the grid's top-left corner
        rect.size = cellSize;
        const Vector2 cellTopLeft{
            padding.x + shift + static_cast<float>(column) * (cellSize.x + spacing.x),
            padding.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
        // The anchored position places the pivot, so the cell's corner is moved by the pivot's
        // share of the size.
        rect.anchoredPosition = cellTopLeft + cellSize * rect.pivot;
        ++i;
    }
}

}  // namespace engine
