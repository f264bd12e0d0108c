/*
 * Checks when a TargetDetector reports a receiver inside its volume. The bodies overlap the volume
 * from the start and do not move, so Enable, Disable and the physics steps between them decide
 * what is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "combat/TargetDetector.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

// A fist's hit volume with an enemy standing in it and a crate (no receiver) beside it.
class TargetDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& fist = MakeBox(scene, "Fist", {0, 0, 0}, {2, 2, 2}, true);
        // Left as it comes, which is switched off; the tests call Enable themselves.
        detector = &fist.AddComponent<TargetDetector>();
        detector->OnTragetDetected.Add(
            [this](DamageReciever* const& r) { detected.push_back(r->GetGameObject().Name()); });
        MakeCapsule(scene, "Orc", {0.5f, 0, 0}, 0.5f, 2, false).AddComponent<DamageReciever>();
        MakeSphere(scene, "Crate", {-0.5f, 0, 0}, 0.5f, false);
    }
    // Declared before engine and so destroyed after it, which keeps the list alive for the
    // listener while the scene is torn down.
    Lines detected;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Blow");
    TargetDetector* detector = nullptr;
};

TEST_F(TargetDetectorTest, SwitchedOffReportsNothing) {
    StepPhysics(engine, 3);
    EXPECT_TRUE(detected.empty());
}

TEST_F(TargetDetectorTest, SwitchedOnOverAReceiverReportsItInTheNextStep) {
    StepPhysics(engine);
    detector->Enable();
    // Enable reports nothing by itself; the contact comes with the physics step that follows.
    EXPECT_TRUE(detected.empty());
    StepPhysics(engine);
    EXPECT_EQ(detected, Lines{"Orc"});
    StepPhysics(engine, 3);
    EXPECT_EQ(detected, Lines{"Orc"});  // staying is not entering
}

TEST_F(TargetDetectorTest, EveryBlowReportsAgain) {
    for (int blow = 0; blow < 3; ++blow) {
        detector->Enable();
        StepPhysics(engine, 2);
        detector->Disable();
        // This step while switched off ends the contact, so the next Enable counts as a new entry
        // and Orc is reported again.
        StepPhysics(engine);
    }
    EXPECT_EQ(detected, (Lines{"Orc", "Orc", "Orc"}));
}

}  // namespace
}  // namespace bulwark
