/*
 * Runs animators on a real engine and observes them through the events their clips fire and the
 * state they report. In the fixture, kFighterController drives a model whose FighterEvents
 * component records each call, so the number of calls shows how many loops were played. Tests
 * write parameters or weights, advance time and then compare; writes to parameters take effect on
 * a later frame, while Play acts at once. The last test uses a small controller of its own for
 * states that wait on a parameter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimatorTestControllers.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

// Keeps a log of the events that reach it. Hit, Tick and Step are told apart by name, while Shot
// stores the int its event carries, which is 1 in the fighter controller.
struct FighterEvents : Component {
    std::vector<std::string> calls;
    std::vector<int> shots;
    void Hit() { calls.push_back("Hit"); }
    void Tick() { calls.push_back("Tick"); }
    void Step() { calls.push_back("Step"); }
    void Shot(int layer) { shots.push_back(layer); }
    // Counts calls since the log was last cleared, so tests with several phases clear it between
    // them.
    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};
// Ties each method to the name that clip events carry; an event finds its handler by that text.
BULWARK_ANIMATION_EVENT(FighterEvents, Hit)
BULWARK_ANIMATION_EVENT(FighterEvents, Tick)
BULWARK_ANIMATION_EVENT(FighterEvents, Step)
BULWARK_ANIMATION_EVENT(FighterEvents, Shot)

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The controller is set in the initializer, so the animator has it from the start.
        animator = &model.AddComponent<Animator>(
            [](Animator& a) { a.controller.controller = test::ParseController(test::kFighterController); });
        events = &model.AddComponent<FighterEvents>();
    }
    void StartSwinging() {
        // Both are needed: the Attack layer has weight 0 by default and fires no events at that
        // weight, and the bool is what takes it out of its Empty state.
        animator->SetLayerWeight(1, 1);
        animator->SetBool(H("Attack"), true);
    }
    static int H(const char* name) { return Animator::StringToHash(name); }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Animators");
    GameObject& model = scene.CreateObject("Model");
    Animator* animator = nullptr;
    FighterEvents* events = nullptr;
};

TEST_F(AnimatorTest, StringToHashIsCrc32) {
    // 0xCBF43926 is the standard check value of CRC-32 for the text 123456789. The hash is a
    // signed int and this value has its top bit set, so it is cast before comparing.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("123456789")), 0xCBF43926u);
    EXPECT_NE(Animator::StringToHash("Idle Light"), Animator::StringToHash("Idle Heavy"));
}

TEST_F(AnimatorTest, ParametersByPositionAndDefaults) {
    // The indices below follow the order in the controller's list.
    ASSERT_EQ(animator->ParameterCount(), 5);
    EXPECT_EQ(animator->GetParameter(2).name, "AttackSpeed");
    EXPECT_EQ(animator->GetParameter(3).type, AnimatorControllerParameterType::Trigger);
    EXPECT_EQ(animator->GetParameter(0).nameHash, H("Speed"));
    EXPECT_FLOAT_EQ(animator->GetFloat(H("AttackSpeed")), 1);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopScaledBySpeedParameterOnWeightedLayers) {
    struct Case { float attackSpeed; float weight; int hits; };
    // Swing fires one Hit per loop of 1 s at speed 1. Over 2 s, speed 2 therefore gives 4 hits and
    // speed 0.5 gives 1, and weight 0 gives none whatever the speed.
    const Case cases[] = {{1, 1, 2}, {2, 1, 4}, {0.5f, 1, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        // Returns the animator to its defaults, so that a case does not start in the middle of the
        // loop the last one left.
        animator->Rebind();
        events->calls.clear();
        events->shots.clear();
        StartSwinging();
        // Replaces the weight of 1 that StartSwinging has just set.
        animator->SetLayerWeight(1, c.weight);
        animator->SetFloat(H("AttackSpeed"), c.attackSpeed);
        engine.AdvanceSeconds(2.0f);
        EXPECT_EQ(events->Count("Hit"), c.hits) << c.attackSpeed << " " << c.weight;
        // Expects as many entries as hits, each equal to 1; the parentheses choose the count and
        // value constructor.
        EXPECT_EQ(events->shots, std::vector<int>(static_cast<size_t>(c.hits), 1)) << c.attackSpeed;
        EXPECT_EQ(events->Count("Tick"), 2);  // the base layer always plays
    }
}

TEST_F(AnimatorTest, EventsReachEveryRegisteredComponentOnTheObject) {
    auto& second = model.AddComponent<FighterEvents>();
    second.SetEnabled(false);  // handlers are called like messages: disabled ones too
    // The idle loop lasts 1 s and its Tick falls within the first 0.6 s, so exactly one is due.
    engine.AdvanceSeconds(0.6f);
    EXPECT_EQ(events->Count("Tick"), 1);
    EXPECT_EQ(second.Count("Tick"), 1);
}

TEST_F(AnimatorTest, BlendFollowsItsParameter) {
    animator->SetFloat(H("Speed"), 1);  // all walk: a 0.5 s loop
    engine.AdvanceSeconds(1.0f);
    // One second holds two rounds of the 0.5 s walk loop, with one Step in each.
    EXPECT_EQ(events->Count("Step"), 2);
    EXPECT_EQ(events->Count("Tick"), 0);  // the idle clip weighs 0
    events->calls.clear();
    animator->SetFloat(H("Speed"), 0);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(events->Count("Step"), 0);
    // The blend's length follows its weights: at Speed 0 it is the idle clip's 1 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItStarts) {
    animator->SetTrigger(H("Die"));
    // A trigger can be read as a bool, and stays set until a transition uses it.
    EXPECT_TRUE(animator->GetBool(H("Die")));
    engine.StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_FALSE(animator->GetBool(H("Die")));
    // Longer than the 2 s clip, so a state that restarted or left at its end would show.
    engine.AdvanceSeconds(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));  // no transition to itself
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirMoment) {
    StartSwinging();
    animator->SetInteger(H("Combo"), 3);
    // The condition on Combo already holds, but the transition also has an exit time, which lies
    // between 0.5 s and 0.95 s of the swing.
    engine.AdvanceSeconds(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Swing"));
    engine.AdvanceSeconds(0.45f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Finisher"));
    // Clears what would lead back into attacking, so Finisher runs out into Empty.
    animator->SetInteger(H("Combo"), 0);
    animator->SetBool(H("Attack"), false);
    engine.AdvanceSeconds(0.55f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
}

TEST_F(AnimatorTest, CrossFadeLastsANormalizedShareOfTheDestination) {
    animator->CrossFade(H("Dead"), 0.25f);  // 0.25 of a 2 s clip
    // The fade takes 0.25 * 2 s = 0.5 s. At 0.45 s it is still running, with Dead as the next
    // state and not yet the current one; at 0.55 s it is over.
    engine.AdvanceSeconds(0.45f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Dead"));
    engine.AdvanceSeconds(0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    // No frame is stepped after this: Play changes the state at once and starts it from time 0.
    animator->Play(H("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, LayerWeightsAndTheFixedBaseLayer) {
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    // Has no effect, because layer 0 keeps its weight of 1.
    animator->SetLayerWeight(0, 0);
    animator->SetLayerWeight(1, 0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.4f);
    EXPECT_EQ(animator->GetLayerIndex("Attack"), 1);
}

TEST_F(AnimatorTest, StopPlaybackAndDisablingHold) {
    // Time stands still in the state, so after StartPlayback the idle loop begins at 0 and reaches
    // its Tick within 0.6 s.
    animator->StopPlayback();
    engine.AdvanceSeconds(2);
    EXPECT_EQ(events->Count("Tick"), 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    animator->StartPlayback();
    engine.AdvanceSeconds(0.6f);
    EXPECT_EQ(events->Count("Tick"), 1);

    StartSwinging();
    // One frame lets the layer enter Swing, so the missing hits come from the disabling and not
    // from a swing that never began.
    engine.StepFrames(1);
    animator->SetEnabled(false);
    engine.AdvanceSeconds(2);
    EXPECT_EQ(events->Count("Hit"), 0);
    animator->SetEnabled(true);  // back to the defaults
    EXPECT_FALSE(animator->GetBool(H("Attack")));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
}

TEST_F(AnimatorTest, HandlerThatDeactivatesTheObjectStopsTheFrame) {
    // Switches its own object off from inside an event, while the animator is still in the middle
    // of its update.
    struct Stopper : Component {
        int ticks = 0;
        void Tick() {
            ++ticks;
            GetGameObject().SetActive(false);
        }
    };
    // Registers without the macro, as the type is local to this test. Being static, it registers
    // once even if the test runs repeatedly in one process.
    static const bool registered = AnimationEvents::Register<Stopper>("Tick", &Stopper::Tick);
    ASSERT_TRUE(registered);
    auto& stopper = model.AddComponent<Stopper>();
    animator->SetFloat(H("AttackSpeed"), 1);
    engine.AdvanceSeconds(0.6f);
    EXPECT_EQ(stopper.ticks, 1);
    // An inactive object's animator is no longer held by the system.
    EXPECT_EQ(engine.System<AnimationSystem>().AnimatorCount(), 0u);
    model.SetActive(true);
    engine.AdvanceSeconds(0.6f);
    // Ticks are 1 s apart within a running loop, so a second one in another 0.6 s means that
    // activation started the state from the beginning.
    EXPECT_EQ(stopper.ticks, 2);
}

// One state that waits on a parameter of each type, with no exit times.
constexpr const char* kWaitingController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Combo", "type": "int"},
    {"name": "Ready", "type": "bool"},
    {"name": "Go", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Wait",
     "states": [
       {"name": "Wait", "clip": "Wait", "length": 1, "loop": true,
        "transitions": [
          {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}], "duration": 0},
          {"to": "Combo", "conditions": [{"parameter": "Combo", "mode": "equals", "value": 2}], "duration": 0},
          {"to": "Ready", "conditions": [{"parameter": "Ready", "mode": "if"}], "duration": 0},
          {"to": "Gone", "conditions": [{"parameter": "Go"}], "duration": 0}]},
       {"name": "Fast", "clip": "Fast", "length": 1, "loop": true},
       {"name": "Combo", "clip": "Combo", "length": 1, "loop": true},
       {"name": "Ready", "clip": "Ready", "length": 1, "loop": true},
       {"name": "Gone", "clip": "Gone", "length": 1, "loop": true}
     ]}
  ]
})";

// A state that found no way out keeps waiting without looking again, until a parameter changes:
// every kind of write must wake it, however long it has waited.
TEST(AnimatorWaiting, AStateThatWaitedLongLeavesOnTheFrameAfterAnyParameterItWaitsOnChanges) {
    // A write that should open one of the ways out of Wait, and the state it leads to.
    struct Case {
        const char* to;
        std::function<void(Animator&)> write;
    };
    const std::vector<Case> cases = {
        {"Fast", [](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), 0.75f); }},
        {"Combo", [](Animator& a) { a.SetInteger(Animator::StringToHash("Combo"), 2); }},
        {"Ready", [](Animator& a) { a.SetBool(Animator::StringToHash("Ready"), true); }},
        {"Gone", [](Animator& a) { a.SetTrigger(Animator::StringToHash("Go")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // A fresh engine for each case, since the states reached have no transition back to Wait.
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Animators");
        auto& animator = scene.CreateObject("Model").AddComponent<Animator>(
            [](Animator& a) { a.controller.controller = test::ParseController(kWaitingController); });
        // Lets the state look for a way out, find none and settle into waiting before anything is
        // written.
        engine.StepFrames(3);
        // Writes that change nothing the conditions see leave it waiting.
        animator.SetFloat(Animator::StringToHash("Speed"), 0.5f);
        // None of the three meets its condition: 0.5 is not greater than 0.5, 1 does not equal 2,
        // and Ready stays false. The writes may make the state look again, but it must not leave.
        animator.SetInteger(Animator::StringToHash("Combo"), 1);
        animator.SetBool(Animator::StringToHash("Ready"), false);
        engine.StepFrames(3);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
        c.write(animator);
        // One frame is enough because the transitions have duration 0 and no exit time.
        engine.StepFrames(1);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(c.to));
    }
}

}  // namespace
}  // namespace bulwark
