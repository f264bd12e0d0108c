/*
 * Moves bodies through a detector volume and checks which contacts it reports. ComponentDetector
 * is a template on the component it looks for, and its Detected event passes on the one found on
 * the visitor. Trigger and collision contacts are chosen by flags on the detector, and physics has
 * to be stepped after a move before a contact shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ComponentDetector.h"
#include "combat/DamageReciever.h"
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

// Empty on purpose: the detector picks its visitors by component type, so the type alone is
// enough.
struct Hero : Component {};

struct DetectorCase {
    std::string name;
    bool enter, exit, active;
    Lines expected;  // over one visit of the hero and one of a passer-by without Hero
};

// A detector volume that the hero walks into and out of, then a passer-by without the
// component does the same.
TEST(ComponentDetector, ReportsTheChosenTriggerContactsWhileActive) {
    // The inactive case has both flags set, so its silence comes from SetIsActive and not from the
    // flags.
    const std::vector<DetectorCase> cases = {
        {"enter only", true, false, true, {"in Hero"}},
        {"exit only", false, true, true, {"out Hero"}},
        {"both", true, true, true, {"in Hero", "out Hero"}},
        {"inactive", true, true, false, {}},
    };
    for (const DetectorCase& c : cases) {
        // A new engine for each case keeps contacts and listeners of the last one out.
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Door");
        GameObject& door = MakeSphere(scene, "Door", {0, 0, 0}, 2, true);
        auto& detector = door.AddComponent<ComponentDetector<Hero>>([&](ComponentDetector<Hero>& d) {
            d._onTriggerEnter = c.enter;
            d._onTriggerExit = c.exit;
        });
        detector.SetIsActive(c.active);
        Lines seen;
        // Detected does not say whether the hero came or went, so the listener, which holds this
        // by reference, adds the word. It has to be changed before the move it describes.
        const char* phase = "in";
        detector.Detected.Add([&](Hero* const& h) { seen.push_back(std::string(phase) + " " + h->Name()); });
        GameObject& hero = MakeCapsule(scene, "Hero", {10, 0, 0}, 0.5f, 2, false);
        hero.AddComponent<Hero>();
        GameObject& walker = MakeCapsule(scene, "Walker", {-10, 0, 0}, 0.5f, 2, false);
        // Both visitors start 10 away from a volume of radius 2, and this step lets physics see
        // them outside first.
        StepPhysics(engine);
        for (GameObject* visitor : {&hero, &walker}) {
            const Vector3 home = visitor->GetTransform().Position();
            phase = "in";
            visitor->GetTransform().SetPosition({1, 0, 0});
            StepPhysics(engine, 2);
            phase = "out";
            visitor->GetTransform().SetPosition(home);
            StepPhysics(engine);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST(ComponentDetector, ReportsCollisionsWhenAsked) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Gate");
    GameObject& gate = MakeBox(scene, "Gate", {5, 0, 0}, {1, 4, 4}, false);
    auto& detector = gate.AddComponent<ComponentDetector<DamageReciever>>([](ComponentDetector<DamageReciever>& d) {
        // The trigger flag is switched off so that a report can come from the collision alone; the
        // gate is solid.
        d._onTriggerEnter = false;
        d._onCollisionEnter = true;
    });
    Lines seen;
    detector.Detected.Add([&](DamageReciever* const& r) { seen.push_back(r->GetGameObject().Name()); });
    GameObject& rock = MakeSphere(scene, "Rock", {0, 0, 0}, 0.3f, false);
    rock.AddComponent<DamageReciever>();
    // Without gravity the rock keeps its height and flies straight along x into the gate.
    rock.AddComponent<Rigidbody>([](Rigidbody& b) { b.useGravity = false; }).SetVelocity({10, 0, 0});
    StepPhysics(engine, 50);
    // One entry, although physics may run on after the impact.
    EXPECT_EQ(seen, Lines{"Rock"});
}

}  // namespace
}  // namespace bulwark
