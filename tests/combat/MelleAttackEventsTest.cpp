/*
 * Checks that MelleAttackEvents turns calls from animations into events of its own. A listener on
 * each of the four events writes down its name, AnimationEvents::Dispatch calls the functions by
 * name on the relay's object, and the order written down must match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/MelleAttackEvents.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

// The attack animations call the relay by function name; each name raises its own event.
TEST(MelleAttackEvents, AnimationEventsReachTheirEvents) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Model");
    auto& relay = scene.CreateObject("Model").AddComponent<MelleAttackEvents>();
    std::vector<std::string> raised;
    relay.AttackStarted.Add([&] { raised.push_back("AttackStarted"); });
    relay.AttackEnded.Add([&] { raised.push_back("AttackEnded"); });
    relay.AlwaysCritStarted.Add([&] { raised.push_back("AlwaysCritStarted"); });
    relay.DisabledCrit.Add([&] { raised.push_back("DisabledCrit"); });
    // Function and event names differ, as in StartAttack and AttackStarted, so a swapped pair
    // would show in the list.
    for (const char* function : {"StartAttack", "AlwaysCrit", "EndAttack", "DisableCrit"}) {
        AnimationEventInfo info;
        info.function = function;
        AnimationEvent e;
        // The event holds a pointer to info, which therefore has to live until Dispatch returns.
        e.info = &info;
        // The result of 1 shows that the name found its function on the object.
        EXPECT_EQ(AnimationEvents::Dispatch(relay.GetGameObject(), e), 1) << function;
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"AttackStarted", "AlwaysCritStarted", "AttackEnded", "DisabledCrit"}));
}

}  // namespace
}  // namespace bulwark
