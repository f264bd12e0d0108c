/*
 * Checks two physics components. One flips between activated and deactivated for each collider
 * that stays inside it on a step, while the other raises an action whenever something enters or
 * leaves. Both tests step the physics by hand and compare the recorded actions, so the exact
 * number of steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/InteractableArea.h"
#include "foundation/InteractableCollision.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

TEST(InteractableArea, AColliderRestingInsideFlipsItEveryStep) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Lever");
    GameObject& plate = MakeBox(scene, "Plate", {0, 0, 0}, {2, 1, 2}, true);
    auto& area = plate.AddComponent<InteractableArea>();
    Lines seen;
    area.ActivationActions.Add([&] { seen.push_back("on"); });
    area.DeactivationActions.Add([&] { seen.push_back("off"); });
    MakeSphere(scene, "Barrel", {0, 0, 0}, 0.4f, false);
    StepPhysics(engine);  // entering is not staying
    EXPECT_TRUE(seen.empty());
    StepPhysics(engine, 4);
    EXPECT_EQ(seen, (Lines{"on", "off", "on", "off"}));
    MakeSphere(scene, "Second barrel", {0.5f, 0, 0}, 0.4f, false);
    // On this step the second barrel enters while the first one already flips the area, so the
    // record is cleared and the state read only afterwards. Two steps with two stays each then
    // give four flips, an even number that leaves the state as it was.
    StepPhysics(engine);
    seen.clear();
    const bool before = area.IsActivated();
    StepPhysics(engine, 2);
    // Two stays a step: each step flips it twice.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(area.IsActivated(), before);
}

TEST(InteractableCollision, RaisesOnEveryEnterAndExit) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Door");
    GameObject& door = MakeSphere(scene, "Door", {0, 0, 0}, 1, true);
    auto& doorway = door.AddComponent<InteractableCollision>();
    Lines seen;
    doorway._triggerEnter.Add([&] { seen.push_back("enter"); });
    doorway._triggerExit.Add([&] { seen.push_back("exit"); });
    GameObject& a = MakeSphere(scene, "A", {5, 0, 0}, 0.5f, false);
    GameObject& b = MakeBox(scene, "B", {-5, 0, 0}, {1, 1, 1}, true);
    // A first step with both bodies away from the door, so that moving them in counts as entering.
    StepPhysics(engine);
    a.GetTransform().SetPosition({0.5f, 0, 0});
    b.GetTransform().SetPosition({-0.5f, 0, 0});
    // The second of these steps, with both still inside, must add nothing.
    StepPhysics(engine, 2);
    // Only A leaves, hence two enters but a single exit.
    a.GetTransform().SetPosition({5, 0, 0});
    StepPhysics(engine);
    EXPECT_EQ(seen, (Lines{"enter", "enter", "exit"}));
}

}  // namespace
}  // namespace bulwark
