/*
 * Runs the ready-made transform animations on one object in an empty scene and reads the transform
 * back after a set time. End values are checked once the duration has passed; the path in between
 * is sampled through OnUpdate, since punches and jumps finish on values that say nothing about the
 * way there. The last test covers how tweens end early, by a kill through the transform or with
 * their object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

class TransformTweensTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("TransformTweens");
    GameObject& obj = scene.CreateObject("Moved");
    Transform& t = obj.GetTransform();
};

TEST_F(TransformTweensTest, MoveScaleAndAxisMoveReachTheirEnds) {
    TransformTweens::Move(t, {1, 2, 3}, 0.5f);
    TransformTweens::Scale(t, 2.0f, 0.5f);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(t.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    TransformTweens::LocalMoveY(t, -5, 0.5f);
    engine.AdvanceSeconds(0.5f);
    // X and z keep the 1 and 3 of the earlier move; the axis move touches y alone.
    EXPECT_EQ(t.LocalPosition(), Vector3(1, -5, 3));
}

TEST_F(TransformTweensTest, PunchSwingsOutAndReturns) {
    struct Case { int vibrato; float elasticity; bool goesBack; };
    // A single vibration just goes out and returns. With five, elasticity decides whether it
    // swings past the start to the other side; at 0 it does not.
    const Case cases[] = {{1, 1.0f, false}, {5, 1.0f, true}, {5, 0.0f, false}};
    for (const Case& c : cases) {
        t.SetLocalPosition({1, 1, 1});
        float peak = 0, low = 0;
        TransformTweens::PunchPosition(t, {0, 2, 0}, 0.5f, c.vibrato, c.elasticity).OnUpdate([&] {
            // Measured from the starting y of 1, so a peak of 2 is the full punch.
            peak = std::max(peak, t.LocalPosition().y - 1);
            low = std::min(low, t.LocalPosition().y - 1);
        });
        engine.AdvanceSeconds(0.5f);
        EXPECT_EQ(t.LocalPosition(), Vector3(1, 1, 1)) << c.vibrato;
        EXPECT_GT(peak, 1.8f) << c.vibrato;
        EXPECT_LE(peak, 2.0f + 1e-4f) << c.vibrato;
        EXPECT_EQ(low < -0.5f, c.goesBack) << c.vibrato << " " << c.elasticity;
    }
}

TEST_F(TransformTweensTest, CompletingAPunchPutsTheTransformBack) {
    t.SetLocalScale({1, 1, 1});
    TransformTweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 1.0f, 1, 1);
    engine.AdvanceSeconds(0.3f);
    EXPECT_NE(t.LocalScale(), Vector3::One());
    // The return value is the number of tweens completed. A punch ends where it began, so
    // completing it restores the scale.
    EXPECT_EQ(TransformTweens::Complete(t), 1);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
}

TEST_F(TransformTweensTest, JumpArcsAboveTheLineAndLands) {
    float top = 0;
    bool touchedMid = false;
    // The height is 1.5 and the jump count 2. Linear easing puts x at 2 after half the time, just
    // where the first arc lands.
    TransformTweens::Jump(t, {4, 0, 0}, 1.5f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        Vector3 p = t.Position();
        top = std::max(top, p.y);
        if (std::abs(p.x - 2) < 0.1f && p.y < 0.1f) touchedMid = true;
    });
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(t.Position(), Vector3(4, 0, 0));
    EXPECT_NEAR(top, 1.5f, 0.02f);
    EXPECT_TRUE(touchedMid);  // two arcs: down to the line half-way
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWay) {
    t.SetLocalEulerAngles({0, 0, 280});
    float seen = 0;
    TransformTweens::LocalRotate(t, {0, 0, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // Zero stands for no sample yet, so this keeps the first angle shown. It must not be below
        // 280, as the short way goes up through 360.
        if (seen == 0) seen = t.LocalEulerAngles().z;
    });
    engine.AdvanceSeconds(0.5f);
    // 280 to 360 is 80 degrees, and half of that gives 320. The long way down would read 140.
    EXPECT_NEAR(t.LocalEulerAngles().z, 320, 1.0f);
    EXPECT_GE(seen, 280);
    engine.AdvanceSeconds(0.5f);
    // Compared as rotations, because the same orientation can read as 0 or nearly 360 in Euler
    // angles.
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Identity()), 0, 0.1f);

    t.SetLocalEulerAngles({0, 0, 0});
    TransformTweens::LocalRotate(t, {0, 0, 270}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    engine.AdvanceSeconds(0.5f);
    // Half of 270. The short way would turn by -90 and read 315 here.
    EXPECT_NEAR(t.LocalEulerAngles().z, 135, 1.0f);  // the long way, as asked
}

TEST_F(TransformTweensTest, LookAtFacesThePoint) {
    t.SetPosition({0, 0, 0});
    TransformTweens::LookAt(t, {5, 0, 0}, 0.4f);
    engine.AdvanceSeconds(0.4f);
    Vector3 f = t.Forward();
    EXPECT_NEAR(f.x, 1, 1e-4f);
    EXPECT_NEAR(f.z, 0, 1e-4f);
}

TEST_F(TransformTweensTest, KillByTransformAndDestroyedObjectEndsItsTweens) {
    Tween move = TransformTweens::Move(t, {10, 0, 0}, 1.0f);
    Tween scale = TransformTweens::Scale(t, 0.0f, 1.0f);
    engine.AdvanceSeconds(0.25f);
    // Both the move and the scale are found through the transform they act on.
    EXPECT_EQ(TransformTweens::Kill(t), 2);
    Vector3 at = t.Position();
    engine.AdvanceSeconds(0.25f);
    EXPECT_EQ(t.Position(), at);

    GameObject& doomed = scene.CreateObject("Doomed");
    bool completed = false;
    Tween gone = TransformTweens::Move(doomed.GetTransform(), {1, 1, 1}, 0.5f).OnComplete([&] { completed = true; });
    Destroy(doomed);
    engine.AdvanceSeconds(1.0f);
    EXPECT_FALSE(gone.IsActive());
    // The second that passed is longer than the tween, so a surviving one would have called back.
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace bulwark
