/*
 * Loads animator controllers from disk through the animation system and checks the data that code
 * refers to by number or by name: parameter order, layer numbers, state names and animation
 * events. One test covers the hero's parameters, one its layers and states, and the last loads
 * every JSON file in the controller directory. Load errors are reported as test failures with
 * their own text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"

namespace bulwark {
namespace {

using Type = AnimatorControllerParameterType;

// Each load error becomes a non-fatal failure and the pointer is returned regardless. It may be
// null, so callers assert on it before reading.
std::shared_ptr<const AnimatorController> LoadPlayer(Engine& engine) {
    auto result = engine.System<AnimationSystem>().LoadController("Player");
    for (const auto& e : result.errors) ADD_FAILURE() << e;
    return result.controller;
}

const AnimatorState* State(const AnimatorControllerLayer& layer, const char* name) {
    // FindState gives a negative index for an unknown name; turning it into null lets callers test
    // the result before using it.
    int i = layer.FindState(AnimatorStringToHash(name));
    return i < 0 ? nullptr : &layer.states[static_cast<size_t>(i)];
}

// Gathers the events of every motion in the state. A non-zero int parameter is appended, so Shoot
// with 2 becomes "Shoot:2", while an event with 0 keeps its bare name. Being a set, it drops
// repeats and says nothing about order or timing.
std::set<std::string> EventsOf(const AnimatorState& s) {
    std::set<std::string> names;
    for (const auto& m : s.motions)
        for (const auto& e : m.events) names.insert(e.function + (e.intParameter ? ":" + std::to_string(e.intParameter) : ""));
    return names;
}

TEST(PlayerAnimatorFileTest, TenParametersInTheHerosOrder) {
    Engine engine;
    auto c = LoadPlayer(engine);
    ASSERT_NE(c, nullptr);
    // The positions are the contract. The walk blends on parameter 0 and the attacks take their
    // speed from parameter 3, so both of these must be floats.
    const Type expected[] = {Type::Float,   Type::Bool,    Type::Bool,    Type::Float,   Type::Trigger,
                             Type::Trigger, Type::Trigger, Type::Trigger, Type::Trigger, Type::Trigger};
    // Further parameters may follow the first ten without failing; fewer would make the indexing
    // below run past the end, so the test stops here.
    ASSERT_GE(c->Parameters().size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(c->Parameters()[i].type, expected[i]) << "parameter " << i;
}

TEST(PlayerAnimatorFileTest, LayersPosesAttacksAndEvents) {
    Engine engine;
    auto c = LoadPlayer(engine);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Layers().size(), 6u);
    const auto& base = c->Layers()[0];
    for (const char* pose : {"Idle Light", "Idle Heavy", "Idle Cross Bow"}) EXPECT_NE(State(base, pose), nullptr) << pose;
    EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].name, "Idle Light");

    // Walking blends by move speed and steps with both feet.
    const AnimatorState* walk = State(base, "Walk Light");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->blendParameter, 0);
    EXPECT_GE(walk->motions.size(), 2u);
    EXPECT_EQ(EventsOf(*walk), (std::set<std::string>{"LeftStepRaise", "RightStepRaise"}));

    struct Attack { int layer; const char* state; std::set<std::string> events; };
    // For the two ranged attacks the number in the Shoot event equals the layer: 2 for the bow, 3
    // for the crossbow.
    const Attack attacks[] = {{1, "Melee Attack", {"StartAttack", "EndAttack"}},
                              {2, "Bow Attack", {"Shoot:2"}},
                              {3, "Crossbow Attack", {"Shoot:3"}}};
    for (const Attack& a : attacks) {
        const AnimatorControllerLayer& layer = c->Layers()[static_cast<size_t>(a.layer)];
        // Attack layers start at zero weight, so they leave the base pose alone until something
        // raises them.
        EXPECT_FLOAT_EQ(layer.defaultWeight, 0) << a.state;
        const AnimatorState* s = State(layer, a.state);
        ASSERT_NE(s, nullptr) << a.state;
        // The attack has to repeat, with its events, for as long as the state stays active.
        EXPECT_TRUE(s->loop) << a.state;
        EXPECT_EQ(s->speedParameter, 3) << a.state;
        EXPECT_EQ(EventsOf(*s), a.events) << a.state;
    }
    EXPECT_EQ(c->Layers()[5].anyStateTransitions.size(), 1u);
}

TEST(PlayerAnimatorFileTest, EveryAnimatorFileReadsCleanly) {
    Engine engine;
    auto& system = engine.System<AnimationSystem>();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(system.ControllerDirectory())) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        auto result = system.LoadController(entry.path().stem().string());
        EXPECT_NE(result.controller, nullptr) << entry.path();
        for (const auto& e : result.errors) ADD_FAILURE() << e;
    }
    // Without this an empty directory would pass, because the loop would have checked nothing.
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace bulwark
