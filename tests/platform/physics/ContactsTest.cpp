/*
 * Checks which contact calls two overlapping objects receive as they meet, stay together, part or
 * are switched off. ContactLog components write each call down as a line such as "enter Ball", and
 * Take hands over the lines and empties the log, so every check sees only what came since the last
 * Take. Changes made between steps show up when StepPhysics next runs. Most tests share a fixture
 * with a trigger zone and a solid ball; the later ones build their own scenes for solid contacts
 * and for components that take a single call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

class Contacts : public ::testing::Test {
protected:
    // A trigger zone at the origin and a solid ball that starts out of reach.
    void SetUp() override {
        zone = &MakeSphere(scene, "Zone", {0, 0, 0}, 1, true);
        ball = &MakeSphere(scene, "Ball", {5, 0, 0}, 0.5f, false);
        zoneLog = &zone->AddComponent<ContactLog>();
        ballLog = &ball->AddComponent<ContactLog>();
        // One step with the ball out of reach, so that the tests start from a world that has
        // already been stepped and holds no contact.
        StepPhysics(engine);
    }
    // The radii are 1 and 0.5, so the two overlap when their centres are less than 1.5 apart; 1.2
    // is inside that and 5 is far outside.
    void MoveBallIn() { ball->GetTransform().SetPosition({1.2f, 0, 0}); }
    void MoveBallOut() { ball->GetTransform().SetPosition({5, 0, 0}); }

    Engine engine;
    // Declared after engine because members are initialised in order of declaration and the scene
    // is loaded from it.
    Scene& scene = engine.LoadEmptyScene("Contacts");
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* ballLog = nullptr;
};

TEST_F(Contacts, EnterStayEveryStepExit) {
    EXPECT_TRUE(zoneLog->Take().empty());
    MoveBallIn();
    StepPhysics(engine);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Ball"});
    EXPECT_EQ(ballLog->Take(), Lines{"enter Zone"});
    // Three steps give three stays on each side. The step that reported the enter gave no stay of
    // its own.
    StepPhysics(engine, 3);
    EXPECT_EQ(zoneLog->Take(), (Lines{"stay Ball", "stay Ball", "stay Ball"}));
    EXPECT_EQ(ballLog->Take(), (Lines{"stay Zone", "stay Zone", "stay Zone"}));
    MoveBallOut();
    // The second step shows that the exit is reported once and not repeated while the two are
    // apart.
    StepPhysics(engine, 2);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Ball"});
    EXPECT_EQ(ballLog->Take(), Lines{"exit Zone"});
}

TEST_F(Contacts, ATriggerWithoutStaysReportsOnlyEnterAndExitToBothSides) {
    // Only the zone's flag is cleared; that alone silences the stays on the ball's side too.
    zone->GetComponent<Collider>()->reportsStays = false;
    MoveBallIn();
    StepPhysics(engine, 3);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Ball"});
    EXPECT_EQ(ballLog->Take(), Lines{"enter Zone"});
    MoveBallOut();
    StepPhysics(engine);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Ball"});
    EXPECT_EQ(ballLog->Take(), Lines{"exit Zone"});
}

// Stays follow the flag from the step after it changes, on either side, and the pair's enter
// and exit are not repeated by it.
TEST_F(Contacts, StaysStopAndResumeWithEitherSidesFlag) {
    MoveBallIn();
    StepPhysics(engine);
    zoneLog->Take();
    ballLog->Take();
    // Each round sets its flag back to true, so the second one again starts with both sides
    // reporting.
    for (GameObject* side : {zone, ball}) {
        Collider& c = *side->GetComponent<Collider>();
        c.reportsStays = false;
        StepPhysics(engine, 2);
        EXPECT_TRUE(zoneLog->Take().empty()) << side->Name();
        EXPECT_TRUE(ballLog->Take().empty()) << side->Name();
        c.reportsStays = true;
        StepPhysics(engine);
        EXPECT_EQ(zoneLog->Take(), Lines{"stay Ball"}) << side->Name();
        EXPECT_EQ(ballLog->Take(), Lines{"stay Zone"}) << side->Name();
    }
    MoveBallOut();
    StepPhysics(engine);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Ball"});
}

// Every way of taking the ball away while it overlaps drops the contact without an exit, and
// every way of bringing it back enters again.
TEST_F(Contacts, SwitchingOffDropsWithoutExitAndSwitchingOnEnters) {
    // The parent is there for the third way, in which the ball goes inactive without being
    // switched off itself.
    GameObject& holder = scene.CreateObject("Holder");
    ball->SetParent(&holder);
    struct Way {
        std::string name;
        std::function<void()> off, on;
    };
    Collider& collider = *ball->GetComponent<Collider>();
    const std::vector<Way> ways = {
        {"collider disabled", [&] { collider.SetEnabled(false); }, [&] { collider.SetEnabled(true); }},
        {"object deactivated", [&] { ball->SetActive(false); }, [&] { ball->SetActive(true); }},
        {"parent deactivated", [&] { holder.SetActive(false); }, [&] { holder.SetActive(true); }},
    };
    MoveBallIn();
    StepPhysics(engine);
    zoneLog->Take();
    for (const Way& way : ways) {
        way.off();
        StepPhysics(engine, 2);
        // Empty means no stay either: the contact is gone from the first step after the switch.
        EXPECT_TRUE(zoneLog->Take().empty()) << way.name;
        way.on();
        StepPhysics(engine);
        EXPECT_EQ(zoneLog->Take(), Lines{"enter Ball"}) << way.name;
        // Only the last line is compared, because the ball's log was not emptied after the first
        // enter and still holds it in the first round.
        EXPECT_EQ(ballLog->Take().back(), "enter Zone") << way.name;
    }
}

TEST_F(Contacts, SwitchedOffAndOnBetweenStepsEntersAgain) {
    MoveBallIn();
    StepPhysics(engine);
    zoneLog->Take();
    // No step runs between the two calls, so the overlap looks the same to the steps before and
    // after. Comparing overlaps alone would give a stay; the switch itself has to drop the
    // contact.
    ball->SetActive(false);
    ball->SetActive(true);
    StepPhysics(engine);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Ball"});
}

TEST_F(Contacts, DestroyedWhileOverlappingGivesNoExit) {
    MoveBallIn();
    StepPhysics(engine);
    zoneLog->Take();
    Destroy(*ball);  // at the end of the frame
    StepPhysics(engine, 3);
    // Steps that run before the frame ends may still report stays, so any number of them passes,
    // even none. An exit would fail.
    for (const std::string& line : zoneLog->Take()) EXPECT_EQ(line, "stay Ball");
}

TEST_F(Contacts, OnlyLiveComponentsHear) {
    // This disables the listening component and not the collider, so the contact still forms and
    // the ball hears of it.
    zoneLog->SetEnabled(false);
    MoveBallIn();
    StepPhysics(engine);
    EXPECT_TRUE(zoneLog->Take().empty());
    EXPECT_EQ(ballLog->Take(), Lines{"enter Zone"});
}

TEST_F(Contacts, LayersThatDoNotMeetMakeNoContacts) {
    LayerTable layers;
    layers.SetName(8, "Enemy");
    layers.SetMeet(0, 8, false);
    engine.System<PhysicsWorld>().SetLayers(layers);
    ball->SetLayer(8);
    MoveBallIn();
    StepPhysics(engine);
    EXPECT_TRUE(zoneLog->Take().empty());
    // The ball has not moved. Changing its layer is enough for the next step to find the pair and
    // report an enter.
    ball->SetLayer(0);
    StepPhysics(engine);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Ball"});
}

TEST_F(Contacts, CollidersOfOneObjectIgnoreEachOther) {
    zone->AddComponent<BoxCollider>();
    // The ball is still out of reach, so any line could only come from the zone's sphere and box
    // meeting each other.
    StepPhysics(engine);
    EXPECT_TRUE(zoneLog->Take().empty());
}

// A handler that switches off the other side stops the rest of that contact's delivery.
struct SwitchOffOnEnter : Component {
    GameObject* target = nullptr;
    void OnTriggerEnter(Collider&) override { target->SetActive(false); }
};

TEST_F(Contacts, HandlerSwitchingOffTheOtherSideEndsTheContact) {
    // Added after the zone's log, which is therefore called first and still records the enter.
    zone->AddComponent<SwitchOffOnEnter>([&](SwitchOffOnEnter& s) { s.target = ball; });
    MoveBallIn();
    StepPhysics(engine);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Ball"});  // the log comes before the switch
    EXPECT_TRUE(ballLog->Take().empty());
    // The dropped contact gives no exit in the following step either.
    StepPhysics(engine);
    EXPECT_TRUE(zoneLog->Take().empty());
}

struct SolidCase {
    std::string name;
    bool body, kinematic;
    // What the ball's log holds after three steps of overlap. A solid contact is logged once as a
    // hit, with no line for the steps that follow.
    Lines expected;
};

// Two solids make a collision contact only when one of them is a moving body.
TEST(SolidContacts, NeedAMovingBody) {
    const std::vector<SolidCase> cases = {
        {"no body", false, false, {}},
        {"kinematic body", true, true, {}},
        {"moving body", true, false, {"hit Rock"}},
    };
    for (const SolidCase& c : cases) {
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Solids");
        GameObject& rock = MakeBox(scene, "Rock", {0, 0, 0}, {2, 2, 2}, false);
        GameObject& ball = MakeSphere(scene, "Ball", {1.2f, 0, 0}, 0.5f, false);
        if (c.body) ball.AddComponent<Rigidbody>([&](Rigidbody& b) {
            b.isKinematic = c.kinematic;
            // Without gravity the ball does not fall away from the rock during the steps.
            b.useGravity = false;
        });
        auto& ballLog = ball.AddComponent<ContactLog>();
        auto& rockLog = rock.AddComponent<ContactLog>();
        StepPhysics(engine, 3);
        EXPECT_EQ(ballLog.Take(), c.expected) << c.name;
        // Only the count is compared, since the rock's lines name the other object.
        EXPECT_EQ(rockLog.Take().size(), c.expected.size()) << c.name;
        ball.GetTransform().SetPosition({5, 0, 0});
        StepPhysics(engine);
        if (!c.expected.empty()) {
            EXPECT_EQ(ballLog.Take(), Lines{"part Rock"}) << c.name;
        }
    }
}

// Components that take only one of the contact calls, on objects whose other components take none.
struct TriggerExitOnly : Component {
    int exits = 0;
    void OnTriggerExit(Collider&) override { ++exits; }
};
struct CollisionExitOnly : Component {
    int parts = 0;
    void OnCollisionExit(const Collision&) override { ++parts; }
};

TEST(ContactHooks, AComponentTakingOneCallHearsItAndOthersAreLeftAlone) {
    // The hooks are worked out from the component's type at compile time: overriding a single
    // trigger or collision handler is enough to set the bit for that group.
    static_assert(Component::HooksOf<TriggerExitOnly>() == kHookTriggers);
    static_assert(Component::HooksOf<CollisionExitOnly>() == kHookCollisions);
    static_assert((Component::HooksOf<ContactLog>() & (kHookTriggers | kHookCollisions)) ==
                  (kHookTriggers | kHookCollisions));
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Hooks");
    GameObject& zone = MakeSphere(scene, "Zone", {0, 0, 0}, 1, true);
    GameObject& rock = MakeBox(scene, "Rock", {0, 0, 6}, {2, 2, 2}, false);
    GameObject& ball = MakeSphere(scene, "Ball", {5, 0, 0}, 0.5f, false);
    ball.AddComponent<Rigidbody>([](Rigidbody& b) { b.useGravity = false; });
    auto& exits = zone.AddComponent<TriggerExitOnly>();
    auto& parts = rock.AddComponent<CollisionExitOnly>();
    EXPECT_EQ(zone.ContactHooks(), kHookTriggers);
    // The ball listens to nothing, which must not keep the zone and the rock from hearing about
    // it.
    EXPECT_EQ(ball.ContactHooks(), 0u);
    StepPhysics(engine);
    ball.GetTransform().SetPosition({1.2f, 0, 0});
    StepPhysics(engine, 2);
    // The rock's near face is at z = 5 and the ball reaches to 5.3, so this one move leaves the
    // zone and touches the rock.
    ball.GetTransform().SetPosition({0, 0, 4.8f});
    StepPhysics(engine, 2);
    // Leaving the rock gives the single collision exit; the zone was left in the move before and
    // must not count again.
    ball.GetTransform().SetPosition({5, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(exits.exits, 1);
    EXPECT_EQ(parts.parts, 1);
}

}  // namespace
}  // namespace bulwark
