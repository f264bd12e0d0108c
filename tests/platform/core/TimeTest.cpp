/*
 * Steps an engine frame by frame and checks what its clock reports, both from outside the loop and
 * from a component inside it. The fixture puts one counting component in a fresh scene; on
 * stepping, a frame's fixed steps run before its Update, which files their number in perFrame. A
 * test then compares those counts and the static Time values with sums worked out from 60 frames a
 * second and 0.02 s a fixed step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

// Counts fixed steps per frame and what the clock says inside them.
class FixedCounter : public Component {
public:
    std::vector<int> perFrame;
    std::vector<float> fixedDeltas;
    std::vector<float> fixedTimes;
    // Fixed steps run since the last Update, not yet filed in perFrame.
    int pending = 0;
    void FixedUpdate() override {
        ++pending;
        fixedDeltas.push_back(Time::DeltaTime());
        fixedTimes.push_back(Time::TimeSinceStart());
    }
    // Reads and zeroes the count in one go, so a frame without a fixed step files a 0 and the
    // entries of perFrame add up to all steps so far.
    void Update() override { perFrame.push_back(std::exchange(pending, 0)); }
};

class TimeTest : public ::testing::Test {
protected:
    // Members are built in this order, and each of the next two needs the one before it.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Time");
    FixedCounter& counter = scene.CreateObject("Counter").AddComponent<FixedCounter>();
};

TEST_F(TimeTest, SixtyFramesMakeOneSecondOnBothClocks) {
    engine.StepFrames(60);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 1.0f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
    EXPECT_EQ(Time::FrameCount(), 60u);
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeAtTwoHundredthsOfASecond) {
    engine.StepFrames(12);
    // Frame n has run floor(n * (1/60) / 0.02) steps in all: 0, 1, 2, 3, 4, 5, 5, 6, ...
    EXPECT_EQ(counter.perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    // 588 more frames make 600 in all: 600 / 60 = 10 s, and 10 / 0.02 = 500 steps.
    engine.StepFrames(600 - 12);
    int total = 0;
    for (int n : counter.perFrame) total += n;
    EXPECT_EQ(total, 500) << "ten seconds hold 500 fixed steps";
    for (float dt : counter.fixedDeltas) EXPECT_FLOAT_EQ(dt, 0.02f) << "DeltaTime inside a fixed step";
    // Index 9 is the tenth step, which ends at 10 * 0.02 = 0.2 s.
    EXPECT_NEAR(counter.fixedTimes[9], 0.2f, 1e-5f) << "TimeSinceStart inside a fixed step is its own time";
}

struct ScaleCase {
    const char* name;
    float scale;
    // Change in scaled time over the 60 frames after the scale is set, without the 0.1 s run
    // before; negative when time runs backwards.
    float scaledAfterOneRealSecond;
    int fixedSteps;
};

class TimeScaleTest : public TimeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
    const ScaleCase& c = GetParam();
    engine.StepFrames(6);  // 0.1 s at scale 1: five steps
    Time::SetTimeScale(c.scale);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.scale);
    engine.StepFrames(60);
    // Half speed gives 0.1 + 0.5 = 0.6 s, and a scale of -1 takes the clock below zero, to -0.9 s.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.1f + c.scaledAfterOneRealSecond, 1e-4f);
    // Real time counts all 66 frames alike: 66 / 60 = 1.1 s.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.1f, 1e-4f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.scale / 60);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
    int steps = 0;
    for (int n : counter.perFrame) steps += n;
    // The five steps from before the scale change are taken off. At half speed 0.6 / 0.02 = 30
    // steps in all leave 25.
    EXPECT_EQ(steps - 5, c.fixedSteps);
}

INSTANTIATE_TEST_SUITE_P(Time, TimeScaleTest,
                         ::testing::Values(ScaleCase{"Half", 0.5f, 0.5f, 25}, ScaleCase{"Double", 2.0f, 2.0f, 100},
                                           ScaleCase{"Paused", 0.0f, 0.0f, 0},
                                           ScaleCase{"Backwards", -1.0f, -1.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTest, FixedStepsCatchUpOnceTimeRunsAgain) {
    engine.StepFrames(6);
    Time::SetTimeScale(0);
    engine.StepFrames(30);
    Time::SetTimeScale(1);
    engine.StepFrames(60);
    int steps = 0;
    for (int n : counter.perFrame) steps += n;
    // 6 + 60 running frames give 66 / 60 = 1.1 s, and 1.1 / 0.02 = 55; the 30 paused frames would
    // have added 25 more.
    EXPECT_EQ(steps, 55) << "only the 1.1 s of scaled time count, the pause adds none";
}

// A runaway time scale (set by code; the game keeps its own within bounds) slows the frame down
// to its cap of fixed steps instead of hanging in them.
TEST_F(TimeTest, AHugeTimeScaleRunsAtMostAThousandFixedStepsAFrame) {
    // One frame now spans 1e9 / 60, about 16.7 million scaled seconds, far more than 1000 steps of
    // 0.02 s can cover.
    Time::SetTimeScale(1e9f);
    LogCapture log;
    engine.StepFrames(2);
    EXPECT_EQ(counter.perFrame, (std::vector<int>{1000, 1000}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than 1000 fixed steps"));
    Time::SetTimeScale(1);
    counter.perFrame.clear();
    engine.StepFrames(3);
    int total = 0;
    for (int n : counter.perFrame) total += n;
    // Three frames at normal speed are 0.05 s, or 2.5 steps, so a third step can come only from a
    // remainder shorter than one step.
    EXPECT_LE(total, 3) << "the skipped time is not owed later";
}

TEST_F(TimeTest, AdvanceSecondsStepsWholeFramesOfTheRightClock) {
    engine.AdvanceSeconds(2.5f);
    EXPECT_EQ(Time::FrameCount(), 150u);
    Time::SetTimeScale(0.5f);
    engine.AdvanceSeconds(1.0f);  // one game second at half speed: 120 frames
    EXPECT_EQ(Time::FrameCount(), 270u);
    Time::SetTimeScale(0);
    engine.AdvanceSeconds(1.0f);  // paused: real time instead, so it ends
    EXPECT_EQ(Time::FrameCount(), 330u);
    // Half a real second is 30 frames whatever the scale, even while paused.
    engine.AdvanceRealSeconds(0.5f);
    EXPECT_EQ(Time::FrameCount(), 360u);
}

TEST_F(TimeTest, EachEngineKeepsItsOwnClock) {
    engine.StepFrames(10);
    {
        // Time answers for the engine made last while it lives: 3 frames of 0.1 s give 0.3 s. The
        // inner scope destroys it, after which the first engine's 10 frames must be read again.
        Engine other(EngineOptions{.frameStep = 0.1f});
        other.StepFrames(3);
        EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.3f);
    }
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 10.0f / 60);
}

}  // namespace
}  // namespace bulwark
