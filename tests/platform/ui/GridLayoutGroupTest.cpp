/*
 * Checks how the grid layout places its children, given its cell size, spacing, padding and column
 * count. Inactive and destroyed children must take up no cell.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

TEST(GridLayoutGroupTest, LaysActiveChildrenOutInRowsFromTheTopLeftSkippingTheDestroyed) {
    test::UiScene ui;
    GameObject& grid = ui.AddRect("Grid", {0, 0, 1000, 1000});
    auto& layout = grid.AddComponent<GridLayoutGroup>([](GridLayoutGroup& g) {
        g.cellSize = {100, 50};
        g.spacing = {10, 20};
        g.padding = {5, 7};
        g.constraintCount = 2;
    });
    GameObject* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = &ui.AddRect("Cell" + std::to_string(i), {0, 0, 1, 1}, &grid);
    cells[1]->SetActive(false);
    Destroy(*cells[2]);
    layout.Layout();

    struct Want {
        int cell;
        Vector2 at;
    };
    // Cells 0, 3 and 4 remain and fill slots 0, 1 and 2 of a grid two columns wide. The second
    // column starts at 5 + 100 + 10 = 115. The second row starts at 7 + 50 + 20 = 77 below the
    // top, negative because y points up.
    for (const Want& w : {Want{0, {5, -7}}, Want{3, {115, -7}}, Want{4, {5, -77}}}) {
        auto* rect = cells[w.cell]->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, w.at.x) << w.cell;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, w.at.y) << w.cell;
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100);
        EXPECT_FLOAT_EQ(rect->anchorMin.y, 1);
    }
    // Laid out in screen terms: the first cell hangs from the grid's top-left corner.
    const Rect first = cells[0]->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(first.x, 5 * ui.canvas->ScaleFactor(), 0.01f);
    EXPECT_NEAR(first.y + first.height, (1000 - 7) * ui.canvas->ScaleFactor(), 0.01f);
}

}  // namespace
}  // namespace bulwark
