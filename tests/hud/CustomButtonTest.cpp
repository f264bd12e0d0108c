/*
 * Drives a button with simulated pointer input and checks its height, its sprite and the order of
 * its events. The rig records each event together with the button's height at that moment, so one
 * list of strings shows both what was raised and whether the button had already moved. The tests
 * step a frame after a press or release before they look at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/CustomButton.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A 200 x 100 button at (100, 100) on a 1080 x 1920 canvas that sinks 5 units and shows
// "pressed" while held.
struct ButtonRig {
    ButtonRig() {
        GameObject& obj = ui.AddImage("Button", {100, 100, 200, 100});
        obj.GetComponent<Image>()->sprite = "idle";
        button = &obj.AddComponent<CustomButton>([](CustomButton& b) { b._clickedSprite = "pressed"; });
        // At rest the height is 100 and sunk it is 95, so "down at 95" means the button sank
        // before the press was raised. Both callbacks capture this, so a rig must stay where it
        // was built.
        button->_pointerDown.Add([this] { story.push_back("down at " + std::to_string(Y())); });
        button->_actions.Add([this] { story.push_back("click at " + std::to_string(Y())); });
        rect = obj.GetComponent<RectTransform>();
        image = obj.GetComponent<Image>();
        ui.engine.StepFrames(1);
    }
    int Y() const { return static_cast<int>(rect->anchoredPosition3D.y); }

    test::UiScene ui;
    CustomButton* button = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    std::vector<std::string> story;
};

TEST(CustomButtonTest, ATapSinksTheButtonRaisesThePressThenRisesAndClicks) {
    ButtonRig rig;
    // The button covers 100 to 300 across and 100 to 200 up, so this point is its centre and stays
    // inside when it sinks by 5.
    rig.ui.Input().PointerDown({200, 150});
    rig.ui.engine.StepFrames(1);
    EXPECT_EQ(rig.Y(), 95);
    EXPECT_EQ(rig.image->sprite, "pressed");
    rig.ui.Input().PointerUp({200, 150});
    rig.ui.engine.StepFrames(1);
    EXPECT_EQ(rig.Y(), 100);
    EXPECT_EQ(rig.image->sprite, "idle");
    EXPECT_EQ(rig.story, (std::vector<std::string>{"down at 95", "click at 100"}));
}

TEST(CustomButtonTest, IgnoringThePressNeitherMovesTheButtonNorRaisesAnything) {
    ButtonRig rig;
    rig.button->SetIgnorePress(true);
    rig.ui.Tap({200, 150});
    EXPECT_EQ(rig.Y(), 100);
    EXPECT_TRUE(rig.story.empty());
}

TEST(CustomButtonTest, IgnoringSetBetweenPressAndReleaseLeavesTheButtonSunk) {
    ButtonRig rig;
    rig.ui.Input().PointerDown({200, 150});
    rig.ui.engine.StepFrames(1);
    // From here the release is ignored as well, so nothing undoes the press: the height stays at
    // 95, the sprite stays "pressed" and no click follows.
    rig.button->SetIgnorePress(true);
    rig.ui.Input().PointerUp({200, 150});
    rig.ui.engine.StepFrames(1);
    EXPECT_EQ(rig.Y(), 95);
    EXPECT_EQ(rig.image->sprite, "pressed");
    EXPECT_EQ(rig.story, (std::vector<std::string>{"down at 95"}));
}

}  // namespace
}  // namespace bulwark
