#include <gtest/gtest.h>

#include "foundation/ScaleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bulwark {
namespace {

class ScaleManagerTest : public ::testing::Test {
protected:
    ScaleManager& Make(bool active, float duration = 1.0f) {
        obj.SetActive(active);
        return obj.AddComponent<ScaleManager>([duration](ScaleManager& s) {
            s._appearingDuration = duration;
            s._disappearingDuration = duration;
        });
    }
    // Real-time frames until the object is inactive (at most `limit`).
    int FramesUntilHidden(int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.StepFrames(1);
            if (!obj.ActiveSelf()) return i;
        }
        return -1;
    }
    Transform& T() { return obj.GetTransform(); }

    Engine engine;  // 1/60 s frames
    Scene& scene = engine.LoadEmptyScene("Appear");
    GameObject& obj = scene.CreateObject("Marker");
};

TEST_F(ScaleManagerTest, EnableOnAnInactiveObjectGrowsItFromZero) {
    ScaleManager& s = Make(false, 0.5f);
    s.Enable(0);
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(T().LocalScale(), Vector3::Zero());
    engine.StepFrames(16);  // the wait, then 15 frames: a quarter second
    EXPECT_NEAR(T().LocalScale().x, 0.5f, 0.04f);
    engine.StepFrames(16);
    EXPECT_EQ(T().LocalScale(), Vector3::One());
}

TEST_F(ScaleManagerTest, HideFromHalfScaleTakesAQuarterOfTheDurationInRealTime) {
    ScaleManager& s = Make(true);
    engine.StepFrames(1);
    T().SetLocalScale({0.5f, 0.5f, 0.5f});  // where an interrupted show left it
    Time::SetTimeScale(0);
    s.Disable(0);
    // Squared lengths 0.75 against 3: a quarter of 1 s is 15 frames, after one frame of waiting.
    int frames = FramesUntilHidden(120);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(T().LocalScale(), Vector3::Zero());
}

TEST_F(ScaleManagerTest, DisableOnAnInactiveObjectDoesNothing) {
    ScaleManager& s = Make(false);
    s.Disable(0);
    engine.StepFrames(70);
    EXPECT_FALSE(obj.ActiveSelf());
    EXPECT_EQ(T().LocalScale(), Vector3::Zero());  // set when it was initialised inactive
}

TEST_F(ScaleManagerTest, EnableAtFullScaleEndsAtOnceWithoutChange) {
    ScaleManager& s = Make(true);
    engine.StepFrames(1);
    s.Enable(0);
    engine.StepFrames(3);
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(T().LocalScale(), Vector3::One());
}

TEST_F(ScaleManagerTest, NoFullDistanceUsesTheFullDurationAndZeroDifferenceKeepsTheObject) {
    // Authored scale equals the hidden one: the full squared distance is 0.
    obj.GetTransform().SetLocalScale(Vector3::Zero());
    ScaleManager& s = Make(true);
    engine.StepFrames(1);
    s.Disable(0);  // nothing to shrink: ends without deactivating
    engine.StepFrames(5);
    EXPECT_TRUE(obj.ActiveSelf());

    T().SetLocalScale({2, 2, 2});
    s.Disable(0);
    EXPECT_EQ(FramesUntilHidden(59), -1);  // not a division by zero: the full second
    EXPECT_LE(FramesUntilHidden(3), 3);
    EXPECT_EQ(T().LocalScale(), Vector3::Zero());
}

TEST_F(ScaleManagerTest, ANewShowReplacesARunningHideAndDelayCounts) {
    ScaleManager& s = Make(true);
    engine.StepFrames(1);
    s.Disable(0);
    engine.StepFrames(10);
    float mid = T().LocalScale().x;
    EXPECT_LT(mid, 1.0f);
    s.Enable(0.5f);
    engine.StepFrames(29);
    EXPECT_FLOAT_EQ(T().LocalScale().x, mid);  // still waiting
    engine.StepFrames(90);
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(T().LocalScale(), Vector3::One());
}

TEST_F(ScaleManagerTest, OvershootingCurveGrowsPastTheTarget) {
    ScaleManager& s = Make(false);
    s._appearingCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.3f, 0, 0}, {1, 1, 0, 0}});
    s.Enable(0);
    float peak = 0;
    for (int i = 0; i < 70; ++i) {
        engine.StepFrames(1);
        peak = std::max(peak, T().LocalScale().x);
    }
    EXPECT_GT(peak, 1.25f);
    EXPECT_EQ(T().LocalScale(), Vector3::One());
}

}  // namespace
}  // namespace bulwark
