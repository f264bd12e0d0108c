/*
 * Presses, drags and releases a synthetic pointer on a joystick panel and checks where the ring
 * appears, which input vector a drag gives and how far the knob travels. Each pointer change is
 * followed by one frame so that the joystick can process it before the values are read.
 */
#include <gtest/gtest.h>

#include "player/JoystickHandler.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A screen-wide panel with a 300 x 300 ring (anchored at the panel's centre) and its knob.
class JoystickHandlerTest : public ::testing::Test {
protected:
    JoystickHandlerTest() {
        GameObject& panel = ui.AddImage("Panel", {0, 0, 1080, 1920});
        GameObject& ring = ui.scene.CreateObject("Ring", &panel);
        ring.AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {300, 300}; });
        outer = &ring.AddComponent<Image>();
        GameObject& knob = ui.scene.CreateObject("Knob", &ring);
        knobRect = &knob.AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {100, 100}; });
        inner = &knob.AddComponent<Image>();
        joystick = &panel.AddComponent<JoystickHandler>([this](JoystickHandler& j) {
            j._joystickOutter = outer;
            j._joystickInner = inner;
        });
        ui.engine.StepFrames(1);
    }
    // Taken from the screen rectangle, so it can be compared directly with pointer positions.
    Vector2 RingCentre() const { return outer->GetRectTransform()->ScreenRect().Center(); }

    test::UiScene ui;
    Image* outer = nullptr;
    Image* inner = nullptr;
    RectTransform* knobRect = nullptr;
    JoystickHandler* joystick = nullptr;
};

TEST_F(JoystickHandlerTest, RingShowsUnderTheFingerAndTheKnobStaysOnItsCircle) {
    EXPECT_FALSE(joystick->IsVisible());
    ui.Input().PointerDown({200, 400});
    ui.engine.StepFrames(1);
    ASSERT_TRUE(joystick->IsVisible());
    EXPECT_NEAR(RingCentre().x, 200, 0.5f);
    EXPECT_NEAR(RingCentre().y, 400, 0.5f);
    ui.Input().PointerMove({200 + 900, 400});  // far beyond the ring
    ui.engine.StepFrames(1);
    EXPECT_NEAR(joystick->InputVector().x, 1, 1e-4f);
    // The knob's offset is the input vector times the ring size over 2.75. With the vector clamped
    // to length 1 that is 300 / 2.75, about 109, although the finger is 900 away.
    EXPECT_NEAR(knobRect->AnchoredPosition().x, 300 / 2.75f, 0.01f);
    ui.Input().PointerMove({200 + 30, 400 + 60});
    ui.engine.StepFrames(1);
    // Within the ring the vector is the drag divided by the radius of 150: 30 / 150 = 0.2 and 60 /
    // 150 = 0.4.
    EXPECT_NEAR(joystick->InputVector().x, 0.2f, 1e-3f);
    EXPECT_NEAR(joystick->InputVector().y, 0.4f, 1e-3f);
    ui.Input().PointerUp();
    ui.engine.StepFrames(1);
    EXPECT_FALSE(joystick->IsVisible());
    EXPECT_EQ(knobRect->AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace bulwark
