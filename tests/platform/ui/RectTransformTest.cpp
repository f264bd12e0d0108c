/*
 * Checks the arithmetic that turns anchors, pivot, position and size into screen rectangles,
 * together with the canvas scale and the safe area that feed into it. A canvas derives its scale
 * from the screen size, a rect is laid out inside its parent in canvas units, and ScreenRect gives
 * the result in pixels with the origin at the bottom left. Most expected values can be worked out
 * by hand from a 1080 x 1920 canvas, often shown at half scale on a 540 x 960 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/Screen.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(Canvas, ScaleFollowsTheScreenByWidthHeightOrBetween) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The reference size is 1080 x 1920. Match 0 uses the width ratio and 1 the height ratio,
    // while 0.5 gives their geometric mean: for 1080 x 2340 that is the square root of 1 *
    // 1.21875, about 1.104.
    const std::vector<Case> cases = {
        {1080, 1920, 0.0f, 1.0f},   {540, 960, 0.0f, 0.5f},      {540, 960, 1.0f, 0.5f},
        {1080, 2340, 0.0f, 1.0f},   {1080, 2340, 1.0f, 2340.0f / 1920.0f},
        {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},
    };
    for (const Case& c : cases) {
        test::UiScene ui(c.width, c.height);
        ui.canvas->matchWidthOrHeight = c.match;
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(ui.canvas->Size().x, c.width / c.scale, 1e-2f);
        EXPECT_NEAR(ui.canvas->Size().y, c.height / c.scale, 1e-2f);
    }
}

TEST(RectTransform, AnchorsPivotAndPositionPlaceTheRectOnAScaledScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;  // on a 540 x 960 screen: the 1080 x 1920 canvas at half scale
    };
    // For the centred case, the screen centre (270, 480) minus half of the 100 x 50 pixel size
    // gives (220, 455). Where the anchors are apart, the size is added to the span between them:
    // 1080 - 100 = 980 units, or 490 pixels.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {25, 25}, {50, 50}, {12.5f, 12.5f, 25, 25}},
        {"top-right, pivot at its own top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 100},
         {485, 900, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 120}, {0, 20, 540, 60}},
    };
    for (const Case& c : cases) {
        test::UiScene ui(540, 960);
        GameObject& obj = ui.scene.CreateObject("R", ui.canvasObject);
        auto& rt = obj.AddComponent<RectTransform>([&](RectTransform& r) {
            r.anchorMin = c.anchorMin;
            r.anchorMax = c.anchorMax;
            r.pivot = c.pivot;
            r.anchoredPosition3D = {c.position.x, c.position.y, 0};
            r.sizeDelta = c.size;
        });
        SCOPED_TRACE(c.what);
        ExpectRect(rt.ScreenRect(), c.screen);
    }
}

TEST(RectTransform, ChildrenLayOutInsideTheirScaledParent) {
    test::UiScene ui(1080, 1920);
    GameObject& panel = ui.AddRect("Panel", {100, 200, 400, 300});
    panel.GetTransform().SetLocalScale({0.5f, 2, 1});
    GameObject& child = ui.scene.CreateObject("Child", &panel);
    auto& rt = child.AddComponent<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {-40, -40};
    });
    // The panel keeps its pivot (its bottom-left corner) and is scaled about it.
    ExpectRect(ui.AddRect("probe", {0, 0, 0, 0}, &panel).GetComponent<RectTransform>()->ScreenRect(),
               {100, 200, 0, 0});
    // Stretched over 400 x 300 with 40 taken off each axis, the child is 360 x 260 around its
    // central pivot, in its own units and untouched by the panel's scale.
    ExpectRect(rt.GetRect(), {-180, -130, 360, 260});
    // The child starts 20 units in from the panel's corner, which scales to 10 across and 40 up:
    // (100 + 10, 200 + 40). Its size becomes 360 * 0.5 by 260 * 2.
    ExpectRect(rt.ScreenRect(), {110, 240, 180, 520});

    // (200, 500) is the centre of that screen rect, so it must map to the pivot, the local origin.
    const auto local = rt.ScreenPointToLocalPoint({200, 500});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 0, 1e-3f);
    EXPECT_NEAR(local->y, 0, 1e-3f);
    EXPECT_EQ(rt.LocalPointToScreenPoint({-180, -130}), Vector2(110, 240));
}

TEST(RectTransform, ACanvasRectIsTheWholeCanvas) {
    test::UiScene ui(540, 960);
    auto& rt = ui.canvasObject->AddComponent<RectTransform>();
    // The rect is in canvas units around its centre, hence 1080 x 1920 on a 540 x 960 screen.
    ExpectRect(rt.GetRect(), {-540, -960, 1080, 1920});
    ExpectRect(rt.ScreenRect(), {0, 0, 540, 960});
}

TEST(RectTransform, OutsideACanvasRectsAreInScreenPixels) {
    test::UiScene ui(540, 960);
    GameObject& loose = ui.scene.CreateObject("Loose");
    auto& rt = loose.AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {100, 100}; });
    // No canvas means no half scale: 100 units stay 100 pixels, centred at (270, 480).
    ExpectRect(rt.ScreenRect(), {220, 430, 100, 100});
}

TEST(Screen, SafeAreaIsTheWholeScreenUntilSet) {
    test::UiScene ui(1080, 1920);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));

    ScreenSystem& screen = ui.engine.System<ScreenSystem>();
    screen.SetResolution(720, 1280);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1280)) << "an unset safe area follows the screen";

    screen.SetSafeArea({0, 60, 720, 1160});
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 60, 720, 1160));
    screen.SetResolution(1080, 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 60, 720, 1160)) << "a set safe area stays until changed";

    // Anchoring a rect to the safe area's fractions of the screen fits it to the safe area.
    GameObject& area = ui.scene.CreateObject("Area", ui.canvasObject);
    auto& rt = area.AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {0, 0}; });
    screen.SetSafeArea({40, 100, 1000, 1700});
    const Rect safe = Screen::SafeArea();
    // With a zero sizeDelta the rect is exactly the area between its anchors, so dividing the safe
    // area's edges by the screen size reproduces it. The anchors are changed after the component
    // was added, and ScreenRect must follow at once.
    rt.anchorMin = {safe.x / 1080, safe.y / 1920};
    rt.anchorMax = {safe.XMax() / 1080, safe.YMax() / 1920};
    ExpectRect(rt.ScreenRect(), safe);
}

}  // namespace
}  // namespace bulwark
