#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/RerunTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

// The same plays made two ways: a new tween for each, and a rerun tween. Each play carries its
// number; arrivals are recorded with the frame they came in.
struct TwoWays {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Reruns");
    float separate = 0;
    float rerun = 0;
    std::vector<std::pair<int, std::uint64_t>> separateArrivals;
    std::vector<std::pair<int, std::uint64_t>> rerunArrivals;
    RerunTween<int> tween{[this](int& n) { rerunArrivals.emplace_back(n, engine.GetTime().frameCount); }};

    void Play(int n, float end, float duration) {
        Tweens::To([this] { return separate; }, [this](float v) { separate = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, n] { separateArrivals.emplace_back(n, engine.GetTime().frameCount); });
        tween.Play(end, duration,
                   [this](float e, float d) {
                       return Tweens::To([this] { return rerun; }, [this](float v) { rerun = v; }, e, d);
                   },
                   n);
        tween.Current().SetEase(Ease::Linear);
    }
};

TEST(RerunTweenTest, OverlappingPlaysShowAndArriveAsSeparateTweensWould) {
    TwoWays w;
    // Three overlapping plays, then one alone, then two in one frame and one more.
    const struct {
        int frame;
        float end;
        float duration;
    } plays[] = {{2, 10, 0.5f}, {8, 4, 0.5f}, {14, 7, 0.5f}, {80, 1, 0.5f}, {120, 9, 0.5f}, {120, 3, 0.5f}, {125, 2, 0.5f}};
    size_t next = 0;
    for (int frame = 0; frame < 200; ++frame) {
        while (next < std::size(plays) && plays[next].frame == frame) {
            w.Play(static_cast<int>(next), plays[next].end, plays[next].duration);
            ++next;
        }
        w.engine.StepFrames(1);
        ASSERT_NEAR(w.rerun, w.separate, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(w.rerunArrivals, w.separateArrivals);
    EXPECT_EQ(w.rerunArrivals.size(), std::size(plays));
    EXPECT_FALSE(w.tween.IsPlaying());
}

TEST(RerunTweenTest, OnceARerunHasSetOffTheRunBeneathItStops) {
    TwoWays w;
    w.Play(0, 10, 0.5f);
    w.engine.StepFrames(6);
    w.Play(1, 4, 0.5f);
    w.engine.StepFrames(1);
    EXPECT_TRUE(w.tween.IsPlaying());
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 2u + 1u);  // two separate tweens and one rerun
    w.engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(w.rerunArrivals, w.separateArrivals);
}

// A rerun that ends before the run beneath it would leaves that run going, as a separate
// shorter tween leaves the longer one before it.
TEST(RerunTweenTest, ALongerRunBeneathAShorterRerunGoesOn) {
    TwoWays w;
    w.Play(0, 10, 1.0f);
    w.engine.StepFrames(6);
    w.Play(1, 4, 0.2f);
    for (int frame = 0; frame < 70; ++frame) {
        w.engine.StepFrames(1);
        ASSERT_NEAR(w.rerun, w.separate, 1e-4f) << "frame " << frame;
    }
}

TEST(RerunTweenTest, PlaysOfOneFrameWithOnePayloadEachArrive) {
    TwoWays w;
    for (int i = 0; i < 3; ++i) w.Play(7, 1, 0.2f);
    w.engine.StepFrames(1);
    w.Play(7, 2, 0.2f);
    w.engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(w.rerunArrivals, w.separateArrivals);
    EXPECT_EQ(w.rerunArrivals.size(), 4u);
}

TEST(RerunTweenTest, ATweenKilledFromOutsideTakesItsArrivalsWithIt) {
    TwoWays w;
    w.Play(0, 10, 0.5f);
    w.engine.AdvanceSeconds(0.1f);
    TweenSystem::Current().KillAll();
    w.engine.AdvanceSeconds(0.1f);
    w.Play(1, 5, 0.2f);
    w.engine.AdvanceSeconds(1.0f);
    ASSERT_EQ(w.rerunArrivals.size(), 1u);
    EXPECT_EQ(w.rerunArrivals[0].first, 1);
    EXPECT_FLOAT_EQ(w.rerun, 5);
}

TEST(RerunTweenTest, ARestartedTweenIsAppliedAfterTheOnesMadeBeforeIt) {
    Engine engine;
    engine.LoadEmptyScene("Order");
    float value = 0;
    auto animate = [&](float end) { return Tweens::To([&] { return value; }, [&](float v) { value = v; }, end, 0.2f); };
    Tween first = animate(1);
    engine.AdvanceSeconds(0.3f);
    animate(-1);  // made before the restart
    first.Kill();
    ASSERT_TRUE(Tweens::Restart(first, 5.0f, 0.2f));
    engine.AdvanceSeconds(0.1f);
    EXPECT_GT(value, 0);  // the restarted one wins
    engine.AdvanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(value, 5);
}

}  // namespace
}  // namespace bulwark
