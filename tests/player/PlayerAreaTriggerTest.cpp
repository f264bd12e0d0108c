/*
 * Moves the hero in and out of a trigger area and counts the entered and exited events. The hero's
 * range volumes are colliders too, so the tests separate an overlap by a range from one by the
 * body.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerAreaTrigger.h"
#include "support/HeroRig.h"

namespace bulwark {
namespace {

// A 4 x 4 area 10 units east of the hero; the hero's range volumes reach into it first.
class PlayerAreaTriggerTest : public ::testing::Test {
protected:
    PlayerAreaTriggerTest() {
        GameObject& area = scene.CreateObject("Area");
        area.GetTransform().SetPosition({10, 0, 0});
        area.AddComponent<BoxCollider>([](BoxCollider& b) {
            b.isTrigger = true;
            b.size = {4, 4, 4};
        });
        trigger = &area.AddComponent<PlayerAreaTrigger>();
        trigger->PlayerEntered.Add([this] { ++entered; });
        trigger->PlayerExited.Add([this] { ++exited; });
        engine.StepFrames(2);
    }
    void PutHeroAt(float x) {
        // The position is set directly, and the frames after it give physics time to report the
        // new overlaps.
        rig.hero->GetTransform().SetPosition({x, 0, 0});
        engine.StepFrames(3);
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Area");
    HeroRig rig{scene};
    PlayerAreaTrigger* trigger = nullptr;
    int entered = 0, exited = 0;
};

TEST_F(PlayerAreaTriggerTest, CountsOnlyTheHerosOwnBodyComingAndGoing) {
    // The area spans x 8 to 12. From x = 4 the range reaches 4 + 8 = 12, right across it, while
    // the body stays well outside.
    PutHeroAt(4);  // the 8-unit shooting range overlaps the area, the hero does not
    EXPECT_EQ(entered, 0);
    PutHeroAt(9);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(trigger->IsPlayerInside());
    PutHeroAt(10);
    EXPECT_EQ(entered, 1);
    PutHeroAt(0);
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(trigger->IsPlayerInside());
}

TEST_F(PlayerAreaTriggerTest, HeroDeactivatedInsideCountsAsGone) {
    PutHeroAt(10);
    ASSERT_EQ(entered, 1);
    rig.hero->SetActive(false);
    engine.StepFrames(3);
    EXPECT_EQ(exited, 1);
    // The hero returns at the same spot, so activation alone must count as a second entry.
    rig.hero->SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(entered, 2);
}

}  // namespace
}  // namespace bulwark
