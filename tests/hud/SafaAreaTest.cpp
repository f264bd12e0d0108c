/*
 * Checks that the panel's anchors become the safe area as fractions of the screen when the
 * component is added, and stay so when the area changes later.
 */
#include <gtest/gtest.h>

#include "hud/SafaArea.h"
#include "platform/ui/ScreenSystem.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

TEST(SafaAreaTest, AnchorsTheRectangleToTheSafeAreaOnce) {
    test::UiScene ui(1080, 1920);
    // On the 1920 high screen the area runs from y = 102 to 102 + 1698 = 1800, hence the anchors
    // 102/1920 and 1800/1920.
    ui.engine.System<ScreenSystem>().SetSafeArea({0, 102, 1080, 1698});  // a notch on top, a bar below
    GameObject& panel = ui.AddRect("Panel", {0, 0, 100, 100});
    panel.AddComponent<SafaArea>();
    const RectTransform& rect = *panel.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 102.0f / 1920);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1800.0f / 1920);
    // Not followed afterwards.
    ui.engine.System<ScreenSystem>().SetSafeArea({0, 0, 1080, 1920});
    ui.engine.StepFrames(2);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 102.0f / 1920);
}

}  // namespace
}  // namespace bulwark
