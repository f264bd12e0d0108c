/*
 * Follows footprints from a step event to their return to the pool. A step makes the creator take
 * a track from the pool and place it at the foot; the track stays a while, shrinks, then switches
 * itself off and becomes available again. Tracks are children of the pool's object, so its child
 * count tells a newly made footprint from a reused one.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "player/MoveEventsEmmiter.h"
#include "player/StepTrack.h"
#include "player/StepTrackPool.h"
#include "player/StepTracksCreator.h"

namespace bulwark {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class StepTracksTest : public ::testing::Test {
protected:
    StepTracksTest() {
        pool = &scene.CreateObject("Tracks").AddComponent<StepTrackPool>([this](StepTrackPool& p) { p._prefab = &footprint; });
        model = &scene.CreateObject("Model");
        events = &model->AddComponent<MoveEventsEmmiter>();
        left = &scene.CreateObject("LeftFoot", model);
        right = &scene.CreateObject("RightFoot", model);
        model->AddComponent<StepTracksCreator>([this](StepTracksCreator& c) {
            c._moveEvents = events;
            c._trackPool = pool;
            c._leftFoot = left;
            c._rightFoot = right;
        });
    }
    // Returns null unless the pool holds exactly one footprint, so checking the result for null
    // also checks the count.
    StepTrack* OnlyTrack() const {
        GameObject& owner = pool->GetGameObject();
        return owner.ChildCount() == 1 ? owner.Child(0).GetComponent<StepTrack>() : nullptr;
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Steps");
    CodeTemplate footprint{"Footprint", [](GameObject& o) { o.AddComponent<StepTrack>(); }};
    StepTrackPool* pool = nullptr;
    GameObject* model = nullptr;
    MoveEventsEmmiter* events = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(StepTracksTest, FootprintUnderTheFootTurnedWithTheHeroBackInItsPoolAfterTwoAndAHalfSeconds) {
    model->GetTransform().SetEulerAngles({0, 30, 0});
    left->GetTransform().SetPosition({2, 0.4f, -3});
    events->LeftStepRaise();
    StepTrack* track = OnlyTrack();
    ASSERT_NE(track, nullptr);
    Transform& t = track->GetTransform();
    ExpectNear(t.Position(), {2, 1, -3});  // the foot's x and z at the step height
    // The 210 equals the model's 30 degrees plus a half turn. The angle between rotations is
    // compared because different Euler triples can describe the same rotation.
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(-90, 0, 210)), 0, 0.01f);
    EXPECT_TRUE(track->IsEnabled());
    EXPECT_EQ(t.LocalScale(), Vector3::One());

    // Times add up from the step: at 1.9 s the print has its full size, at 2.45 s it is under half
    // size but still active, and by 2.5 s it is off.
    engine.AdvanceSeconds(1.9f);
    EXPECT_EQ(t.LocalScale(), Vector3::One());  // stays, then shrinks
    engine.AdvanceSeconds(0.55f);
    EXPECT_TRUE(track->GetGameObject().ActiveSelf());
    EXPECT_LT(t.LocalScale().x, 0.5f);
    engine.AdvanceSeconds(0.05f);
    EXPECT_FALSE(track->IsEnabled());
    EXPECT_FALSE(track->GetGameObject().ActiveSelf());
    ASSERT_EQ(pool->GetGameObject().ChildCount(), 1u);

    right->GetTransform().SetPosition({-1, 0, 5});
    events->RightStepRaise();
    EXPECT_EQ(pool->GetGameObject().ChildCount(), 1u);  // the same footprint again
    // The transform was taken from the first footprint, so finding the new position in it proves
    // the same object was reused.
    ExpectNear(t.Position(), {-1, 1, 5});
    EXPECT_TRUE(track->GetGameObject().ActiveSelf());
}

TEST_F(StepTracksTest, FootprintsInUseAreNotHandedOutTwice) {
    // No time passes between the two steps, so the first print is still in use and the pool has to
    // make another.
    events->LeftStepRaise();
    events->RightStepRaise();
    EXPECT_EQ(pool->GetGameObject().ChildCount(), 2u);
}

TEST_F(StepTracksTest, DeactivatedFootprintJumpsToItsEndAndReturns) {
    events->LeftStepRaise();
    StepTrack* track = OnlyTrack();
    ASSERT_NE(track, nullptr);
    int returned = 0;
    track->OnDisabled.Add([&](StepTrack*) { ++returned; });
    engine.AdvanceSeconds(0.5f);
    // Switched off from outside at 0.5 s, well before its normal end. It must still finish its
    // shrinking and report its return once, or the pool could not hand it out again.
    track->GetGameObject().SetActive(false);
    engine.StepFrames(1);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(track->IsEnabled());
    EXPECT_EQ(track->GetTransform().LocalScale(), Vector3::Zero());
    EXPECT_EQ(pool->Get(), track);
}

TEST_F(StepTracksTest, TheWalkCycleLeavesFootprints) {
    auto& animator = model->AddComponent<Animator>([](Animator& a) { a.controller.name = "Player"; });
    animator.SetBool(Animator::StringToHash("Move"), true);
    animator.SetFloat(Animator::StringToHash("Speed"), 1);
    engine.AdvanceSeconds(1.0f);
    // The steps come from the walk animation here, not from the test. A print lasts 2.5 s, so none
    // is reused within this second and two steps leave two children.
    EXPECT_GE(pool->GetGameObject().ChildCount(), 2u);
}

}  // namespace
}  // namespace bulwark
