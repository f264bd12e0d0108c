/*
 * Builds timelines out of single tweens, intervals and callbacks, then moves the engine clock and
 * compares the animated floats and the firing order with times worked out by hand. Append puts a
 * step at the end, Join starts it alongside the last appended one, and Insert places it at a given
 * time. Once nested, a tween is driven by its sequence and no longer on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The lambdas keep a reference to the field, so the float must outlive the tween.
    Tween Linear(float& field, float end, float duration) {
        return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Sequences");
};

// The pop of a timer text: fade in, then grow, and a fade out joined with the growth but
// 0.6 s later, all in real time.
TEST_F(SequenceTest, AppendJoinWithDelayInRealTime) {
    float alpha = 0.2f, scale = 0.5f;
    Sequence s = Tweens::NewSequence();
    // Growth runs from 0.1 to 1.1 s. The joined fade starts with it plus its delay, from 0.7 to
    // 1.0 s, so the growth sets the duration of 1.1 s.
    s.Append(Linear(alpha, 1.0f, 0.1f)).Append(Linear(scale, 1.0f, 1.0f)).Join(Linear(alpha, 0.2f, 0.3f).SetDelay(0.6f));
    s.SetUpdate(true);
    Time::SetTimeScale(0);
    EXPECT_FLOAT_EQ(s.Duration(), 1.1f);
    engine.AdvanceRealSeconds(0.1f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    engine.AdvanceRealSeconds(0.6f);  // 0.7 s: the fade out starts from the faded-in alpha
    // Growth is 0.6 s in: 0.5 + 0.5 * 0.6 = 0.8.
    EXPECT_NEAR(scale, 0.8f, 0.01f);
    EXPECT_NEAR(alpha, 1.0f, 0.03f);
    engine.AdvanceRealSeconds(0.15f);
    // At 0.85 s the fade is half done, midway between 1 and 0.2.
    EXPECT_NEAR(alpha, 0.6f, 0.03f);
    engine.AdvanceRealSeconds(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.2f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertIntervalAndCallbacksFireInTimeOrder) {
    std::vector<std::string> log;
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence();
    // On the timeline a runs from 0 to 0.5 s and the interval ends at 1.0 s. The inserted b ends
    // at 0.3 s, inside that span, so it adds nothing to the duration.
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(Linear(a, 1, 0.5f).OnComplete([&] { log.push_back("a"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Insert(0.2f, Linear(b, 1, 0.1f).OnComplete([&] { log.push_back("b"); }))
        .InsertCallback(0.25f, [&] { log.push_back("0.25"); });
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    engine.AdvanceSeconds(0.9f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "0.25", "b", "a"}));  // b ends at 0.3
    engine.AdvanceSeconds(0.1f);
    EXPECT_EQ(log.back(), "done");
    // The callback at the very end of the timeline still comes before the sequence's own
    // OnComplete.
    EXPECT_EQ(log[4], "after interval");
}

TEST_F(SequenceTest, CompleteRunsEverythingOnceAndKillStopsChildren) {
    int callbacks = 0, completions = 0;
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 1)).AppendCallback([&] { ++callbacks; }).Append(Linear(b, 2, 1));
    s.OnComplete([&] { ++completions; });
    engine.AdvanceSeconds(0.5f);
    // The second tween has not begun yet; completing must pass through its start, the callback and
    // its end.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completions, 1);
    engine.AdvanceSeconds(2);
    EXPECT_EQ(completions, 1);

    float c = 0;
    Tween child = Linear(c, 1, 1);
    Sequence k = Tweens::NewSequence();
    k.Append(child);
    engine.AdvanceSeconds(0.5f);
    float at = c;
    child.Kill();  // a nested tween is controlled through its sequence
    EXPECT_TRUE(k.IsActive());
    k.Kill();
    engine.AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(c, at);
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimeline) {
    int passes = 0;
    float a = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 0.5f)).AppendCallback([&] { ++passes; });
    s.SetLoops(3);
    engine.AdvanceSeconds(0.75f);
    EXPECT_EQ(passes, 1);
    // 0.75 s is one pass of 0.5 s and half of the next.
    EXPECT_NEAR(a, 0.5f, 0.04f);  // the second pass started again from the captured start
    engine.AdvanceSeconds(0.75f);
    EXPECT_EQ(passes, 3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TweensAlreadyRunningOrNestedAreRefused) {
    float a = 0, b = 0;
    Tween running = Linear(a, 1, 1);
    engine.StepFrames(2);
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    // The refused tween adds no length, and it goes on playing by itself, as the check of a at the
    // end shows.
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    Tween fresh = Linear(b, 1, 1);
    s.Append(fresh);
    Sequence other = Tweens::NewSequence();
    other.Append(fresh);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // The tween already belongs to s, so the second sequence stays empty.
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    engine.AdvanceSeconds(1.1f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
}

}  // namespace
}  // namespace bulwark
