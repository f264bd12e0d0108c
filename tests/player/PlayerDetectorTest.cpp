#include <gtest/gtest.h>

#include "player/PlayerController.h"
#include "player/PlayerDetector.h"
#include "support/HeroRig.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

// A shop spot's kind of volume (radius 2 at x = 10) and the hero walking through it.
TEST(PlayerDetectorTest, TellsOnlyTheHerosEnteringWhileActive) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Spot");
    HeroRig rig(scene);
    GameObject& spot = MakeSphere(scene, "Spot", {10, 0, 0}, 2, true);
    auto& detector = spot.AddComponent<PlayerDetector>();
    HeroRig::Enemy(scene, "Orc", {10, 0, 1});  // an enemy there is never told
    int detected = 0;
    detector.Detected.Add([&](PlayerController* const& p) {
        EXPECT_EQ(p, rig.controller);
        ++detected;
    });
    StepPhysics(engine, 2);
    EXPECT_EQ(detected, 0);
    rig.hero->GetTransform().SetPosition({10, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(detected, 1);
    rig.hero->GetTransform().SetPosition({-10, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(detected, 1);  // leaving says nothing
    detector.SetIsActive(false);
    rig.hero->GetTransform().SetPosition({10, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(detected, 1);
}

}  // namespace
}  // namespace bulwark
