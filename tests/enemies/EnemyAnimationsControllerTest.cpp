/*
 * Checks that Run, Idle and Punch drive two animator flags found by their position in the
 * controller, and that Stop disables the animator. Build makes a small enemy with its model as a
 * child and keeps the hashes of the first two parameters; Now reads both flags, so a test compares
 * them as a pair. Build has to run before the other members are used, because the pointers are
 * null until then.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyAnimationsController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

// The parameters are taken by position: any names will do, in any controller.
constexpr const char* kRenamed = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Hit", "type": "bool"}, {"name": "Run", "type": "bool"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle", "length": 1, "loop": true}]}]
})";

struct Flags {
    bool run;
    bool punch;
    bool operator==(const Flags&) const = default;
};

class EnemyAnimationsControllerTest : public ::testing::Test {
protected:
    // The controller must have at least two parameters, as the first two are indexed directly.
    void Build(std::shared_ptr<const AnimatorController> controller) {
        // As a template builds it: the controller on the root awakes before the model's animator.
        scene.BeginBuild();
        GameObject& enemy = scene.CreateObject("Enemy");
        GameObject& model = scene.CreateObject("Model", &enemy);
        animations = &enemy.AddComponent<EnemyAnimationsController>();
        animator = &model.AddComponent<Animator>([&](Animator& a) { a.controller.controller = controller; });
        // Set before EndBuild, so the reference is in place when the components awake.
        animations->_animator = animator;
        scene.EndBuild(false);
        const auto& params = controller->Parameters();
        // The hashes follow the controller's own names: with kRenamed, run reads "Walk" and punch
        // reads "Hit".
        run = Animator::StringToHash(params[0].name);
        punch = Animator::StringToHash(params[1].name);
    }
    Flags Now() const { return {animator->GetBool(run), animator->GetBool(punch)}; }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Animations");
    EnemyAnimationsController* animations = nullptr;
    Animator* animator = nullptr;
    int run = 0;
    int punch = 0;
};

TEST_F(EnemyAnimationsControllerTest, RunIdleAndPunchSetTheFirstTwoParameters) {
    // The second pass adds another enemy to the same scene, and the fixture's pointers then refer
    // to that one.
    for (bool fromContent : {true, false}) {
        SCOPED_TRACE(fromContent ? "content's Enemy controller" : "renamed parameters");
        Build(fromContent ? engine.System<AnimationSystem>().LoadController("Enemy").controller
                          : AnimatorController::Parse(kRenamed, "animators/Renamed.json").controller);
        animations->Run();
        EXPECT_EQ(Now(), (Flags{true, false}));
        animations->Punch();
        EXPECT_EQ(Now(), (Flags{true, true})) << "punch leaves run as it is";
        animations->Run();
        EXPECT_EQ(Now(), (Flags{true, false}));
        animations->Idle();
        EXPECT_EQ(Now(), (Flags{false, false}));
        animations->Punch();
        EXPECT_EQ(Now(), (Flags{false, true}));
        animations->Idle();
        EXPECT_EQ(Now(), (Flags{false, false}));
        EXPECT_EQ(animations->AnimatorTransform(), &animator->GetTransform());
    }
    // The animator is the one from the renamed pass, where "Run" is third. Code that looked
    // parameters up by name would have set it.
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Run"))) << "the third parameter is never touched";
}

TEST_F(EnemyAnimationsControllerTest, StopFreezesTheAnimator) {
    Build(engine.System<AnimationSystem>().LoadController("Enemy").controller);
    animations->Run();
    engine.StepFrames(10);
    animations->Stop();
    EXPECT_FALSE(animator->Enabled());
    // Sampled after Stop, so exact equality holds only if the next 10 frames leave the time alone.
    const float at = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine.StepFrames(10);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, at);
}

}  // namespace
}  // namespace bulwark
