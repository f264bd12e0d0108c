/*
 * Checks a slider's value rules (clamping, rounding, notification) and how pointer input maps to a
 * value. The value also drives the fill, through the anchors of fillRect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Slider.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

TEST(Slider, ValueStaysInRangeAndStretchesTheFill) {
    test::UiScene ui;
    GameObject& obj = ui.AddImage("Bar", {0, 0, 400, 40});
    GameObject& fill = ui.AddRect("Fill", {0, 0, 0, 0}, &obj);
    auto& slider = obj.AddComponent<Slider>([&](Slider& s) {
        s.fillRect = fill.GetComponent<RectTransform>();
        s.minValue = 10;
        s.maxValue = 20;
        s.value = 99;  // out of range in the scene: clamped when enabled
    });
    std::vector<float> heard;
    slider.onValueChanged.Add([&](float v) { heard.push_back(v); });
    EXPECT_FLOAT_EQ(slider.Value(), 20);

    slider.SetValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25, which is also how far the fill's right anchor reaches.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    EXPECT_EQ(fill.GetComponent<RectTransform>()->anchorMax, Vector2(0.25f, 1));
    slider.SetValue(12.5f);
    slider.SetValueWithoutNotify(15);
    slider.SetValue(-3);
    // Setting the same value again is silent, as is SetValueWithoutNotify. Listeners hear the
    // clamped 10, not the -3 that was asked for.
    EXPECT_EQ(heard, (std::vector<float>{12.5f, 10}));

    slider.wholeNumbers = true;
    slider.SetValue(13.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 14);
}

TEST(Slider, APressOrDragSetsTheValueAlongItsDirection) {
    test::UiScene ui;
    GameObject& obj = ui.AddImage("Bar", {100, 100, 400, 40});
    auto& slider = obj.AddComponent<Slider>();
    ui.Tap({200, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);

    slider.direction = SliderDirection::RightToLeft;
    ui.Input().PointerDown({200, 120});
    ui.Input().PointerMove({400, 120});
    ui.engine.StepFrames(1);
    // x = 400 is 300 of 400 units from the left, 0.75, and counted from the right that leaves
    // 0.25.
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    ui.Input().PointerUp({400, 120});
    ui.engine.StepFrames(1);

    slider.interactable = false;
    ui.Tap({500, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}

}  // namespace
}  // namespace bulwark
