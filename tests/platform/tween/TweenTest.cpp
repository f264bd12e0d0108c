/*
 * Exercises single tweens through a running engine: a test makes one, steps frames or seconds, and
 * checks the value, the handle's state and how often callbacks ran. A tween reads its start value
 * through the getter when it starts, writes through the setter as time passes, and ends by
 * finishing, being completed or being killed. The later tests look at the shared TweenSystem list,
 * where tweens are found by target, restarted, or changed from inside callbacks while an update is
 * under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Tweens the fixture's own value. Two of these at once write the same field, and the later
    // made one has the last word.
    Tween Animate(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Tweens");
    float value = 0;
};

TEST_F(TweenTest, RealtimeRunsAtTimeScaleZeroScaledHalts) {
    float scaledValue = 0;
    Tween scaled = Tweens::To([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1.0f, 0.5f);
    Tween real = Animate(1, 0.5f).SetUpdate(true);
    // Set after both tweens exist, so it is the SetUpdate(true) flag that tells them apart.
    Time::SetTimeScale(0);
    engine.AdvanceRealSeconds(0.25f);
    EXPECT_FLOAT_EQ(scaledValue, 0);
    // The default ease is at 0.75 halfway, so a tween that runs is clearly above a half.
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 1.0f);
    engine.AdvanceRealSeconds(0.25f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FLOAT_EQ(scaledValue, 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndComesOnTime) {
    Tween t = Animate(10, 1.0f);
    engine.AdvanceSeconds(0.5f);
    // OutQuad at a half is 0.75, which makes 7.5 here; a linear ease would give 5.
    EXPECT_NEAR(value, 10 * Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
    engine.AdvanceSeconds(0.45f);
    EXPECT_TRUE(t.IsActive());
    engine.AdvanceSeconds(0.05f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIs) {
    int completions = 0;
    Tween t = Animate(1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.AdvanceSeconds(0.5f);
    float at = value;
    t.Kill();
    engine.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(value, at);
    EXPECT_NEAR(at, 0.5f, 0.02f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbackOnce) {
    int completions = 0;
    // The delay is still running when Complete is called, so completing has to skip the wait as
    // well as the animation.
    Tween t = Animate(3, 1.0f).SetDelay(5).OnComplete([&] { ++completions; });
    engine.StepFrames(2);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
    t.Complete();
    // Killing with completion asked for must not run the callback again on a tween that has
    // already ended.
    t.Kill(true);
    // Longer than the delay and duration together, so a tween still waiting would show itself.
    engine.AdvanceSeconds(7);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtItsStart) {
    Tween t = Animate(1, 0.5f).SetDelay(1).SetEase(Ease::Linear);
    engine.AdvanceSeconds(0.5f);
    value = 0.5f;  // moved by someone else while the tween waits
    engine.AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    engine.AdvanceSeconds(0.25f);
    // Halfway from 0.5 to 1. Had the start been read at creation, the value would be 0.5.
    EXPECT_NEAR(value, 0.75f, 0.02f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromThatFrame) {
    struct Starter : Component {
        float v = 0;
        Tween made;
        void Update() override {
            // Without the check later updates would make further tweens, and the frame count below
            // would mean nothing.
            if (!made.Lock()) made = Tweens::To([this] { return v; }, [this](float x) { v = x; }, 1.0f, 0.5f);
        }
    };
    auto& s = scene.CreateObject("S").AddComponent<Starter>();
    engine.StepFrames(1);
    ASSERT_TRUE(s.made.IsActive());
    // The frame in which the tween is made adds no progress.
    EXPECT_FLOAT_EQ(s.v, 0);
    // Half a second is 30 frames. After 29 the tween must still run, and the next one ends it.
    engine.StepFrames(29);
    EXPECT_TRUE(s.made.IsActive());
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(s.v, 1);
}

struct LinkCase {
    LinkBehaviour behaviour;
    bool destroy;
    // A negative number means the value stays at what it was right after the object went.
    float expectedAfter;  // value after the object goes and time passes
    int completions;
};

TEST_F(TweenTest, LinkedTweenStopsWithItsObject) {
    const LinkCase cases[] = {
        {LinkBehaviour::KillOnDisable, false, -1, 0},     // stays where it was
        {LinkBehaviour::CompleteOnDisable, false, 1, 1},  // jumps to the end
        {LinkBehaviour::KillOnDestroy, true, -1, 0},
        {LinkBehaviour::CompleteOnDisable, true, -1, 0},  // destroyed: killed, not completed
    };
    for (const LinkCase& c : cases) {
        value = 0;
        int completions = 0;
        GameObject& obj = scene.CreateObject("Linked");
        Tween t = Animate(1, 1.0f).SetLink(obj, c.behaviour).OnComplete([&] { ++completions; });
        engine.AdvanceSeconds(0.3f);
        if (c.destroy) Destroy(obj);  // at the end of the next frame
        else obj.SetActive(false);
        engine.StepFrames(1);
        // Read after the frame that carries out the destruction, so whatever the link does has
        // already happened.
        float at = value;
        engine.AdvanceSeconds(1.0f);
        EXPECT_FLOAT_EQ(value, c.expectedAfter < 0 ? at : c.expectedAfter) << static_cast<int>(c.behaviour);
        EXPECT_EQ(completions, c.completions) << static_cast<int>(c.behaviour);
        EXPECT_FALSE(t.IsActive());
        // The other cases have destroyed theirs already; this clears the deactivated ones before
        // the next round.
        if (!c.destroy) Destroy(obj);
    }
}

TEST_F(TweenTest, KillOnDestroyLinkKeepsRunningWhileInactiveAndPauseWaits) {
    GameObject& obj = scene.CreateObject("Linked");
    float paused = 0;
    // With no behaviour given the link ignores deactivation, so this tween finishes while the
    // object is inactive.
    Tween keeps = Animate(1, 0.5f).SetLink(obj);
    Tween waits = Tweens::To([&] { return paused; }, [&](float v) { paused = v; }, 1.0f, 0.5f)
                      .SetLink(obj, LinkBehaviour::PauseOnDisable);
    engine.AdvanceSeconds(0.1f);
    obj.SetActive(false);
    float pausedAt = paused;
    engine.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FLOAT_EQ(paused, pausedAt);
    obj.SetActive(true);
    // About 0.4 s were left when it paused, so half a second is enough, provided the inactive
    // second did not count.
    engine.AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(paused, 1);
    EXPECT_FALSE(waits.IsActive());
}

TEST_F(TweenTest, TargetDestroyedEndsTweenWithoutCallbacks) {
    struct Holder : Component {
        float alpha = 1;
        float Alpha() const { return alpha; }
        void SetAlpha(float a) { alpha = a; }
    };
    GameObject& obj = scene.CreateObject("H");
    auto& h = obj.AddComponent<Holder>();
    int calls = 0;
    // The tween is tied to the component it animates without a SetLink call, and must stop
    // touching it once the object is destroyed.
    Tween t = Tweens::Property(h, &Holder::Alpha, &Holder::SetAlpha, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    engine.AdvanceSeconds(0.2f);
    EXPECT_LT(h.alpha, 1);
    Destroy(obj);
    engine.AdvanceSeconds(1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, KillAndCompleteEveryTweenOfATarget) {
    struct Box {
        float a = 0, b = 0, c = 0;
    } box, other;
    // The box's address serves as the key by which CountOf, Complete and Kill find the tween; the
    // animated field is given separately.
    auto tweenOf = [](Box& x, float& field) {
        return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, 1.0f, 1.0f).SetTarget(&x);
    };
    tweenOf(box, box.a);
    tweenOf(box, box.b);
    Tween untouched = tweenOf(other, other.c);
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(Tweens::CountOf(&box), 2);
    EXPECT_EQ(Tweens::Complete(&box), 2);
    EXPECT_FLOAT_EQ(box.a, 1);
    EXPECT_FLOAT_EQ(box.b, 1);
    // Completed tweens drop out of the count at once, without a frame in between.
    EXPECT_EQ(Tweens::CountOf(&box), 0);
    EXPECT_TRUE(untouched.IsActive());
    float at = other.c;
    EXPECT_EQ(Tweens::Kill(&other), 1);
    engine.StepFrames(3);
    EXPECT_FLOAT_EQ(other.c, at);
}

// Kills by target find a tween whatever happened to it since it was made: given another
// target, swept out when it finished, rerun, rerun again before its sweep.
TEST_F(TweenTest, KillingATargetFindsItsTweensAfterRetargetsAndReruns) {
    struct Box {
        float a = 0;
    } first, second;
    Tween t = Tweens::To([&] { return first.a; }, [&](float v) { first.a = v; }, 1.0f, 0.2f).SetTarget(&first);
    t.SetTarget(&second);
    // Setting a new target replaces the old one, so the tween is no longer found under first.
    EXPECT_EQ(Tweens::CountOf(&first), 0);
    EXPECT_EQ(Tweens::Kill(&first), 0);
    EXPECT_EQ(Tweens::CountOf(&second), 1);
    engine.AdvanceSeconds(0.3f);  // finished and swept
    EXPECT_EQ(Tweens::Kill(&second), 0);
    // A rerun keeps the last target set, which makes it findable under second again.
    ASSERT_TRUE(Tweens::Restart(t, 2.0f, 0.2f));
    EXPECT_EQ(Tweens::CountOf(&second), 1);
    engine.AdvanceSeconds(0.1f);
    t.Kill();
    ASSERT_TRUE(Tweens::Restart(t, 3.0f, 0.2f));  // before the sweep of its kill
    engine.StepFrames(2);
    // One, not two: the killed run and its restart are the same tween and must be listed once.
    EXPECT_EQ(Tweens::Kill(&second), 1);
    EXPECT_EQ(Tweens::CountOf(&second), 0);
    const float at = first.a;
    engine.AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(first.a, at);
}

TEST_F(TweenTest, KillingATargetLetsGoOfItsTweensAtOnceAndTheOthersRunOn) {
    struct Box {
        float a = 0;
    } box;
    auto held = std::make_shared<int>(0);
    Tween before = Animate(1, 1.0f).SetEase(Ease::Linear);
    // The callback holds a copy of the shared pointer, so the use count tells whether the tween
    // has let go of its callbacks.
    Tweens::To([&] { return box.a; }, [&](float v) { box.a = v; }, 1.0f, 1.0f).SetTarget(&box).OnComplete([held] {});
    Tween after = Animate(1, 1.0f).SetEase(Ease::Linear);  // the newer one of `value` wins
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(Tweens::Kill(&box), 1);
    EXPECT_EQ(held.use_count(), 1);  // its callbacks are gone with it
    // Removing the middle tween must leave its neighbours listed, in their order.
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 2u);
    engine.AdvanceSeconds(0.25f);
    EXPECT_NEAR(value, 0.75f, 0.02f);
    EXPECT_TRUE(before.IsActive());
    EXPECT_TRUE(after.IsActive());
}

TEST_F(TweenTest, CompletingATargetFromACompletionCallbackCompletesBoth) {
    struct Box {
        float a = 0, b = 0;
    } first, second;
    Tweens::To([&] { return first.a; }, [&](float v) { first.a = v; }, 1.0f, 1.0f)
        .SetTarget(&first)
        .OnComplete([&] { EXPECT_EQ(Tweens::Complete(&second), 1); });
    Tweens::To([&] { return second.b; }, [&](float v) { second.b = v; }, 2.0f, 1.0f).SetTarget(&second);
    engine.AdvanceSeconds(0.2f);
    // Counts the tween of first alone; the one of second was counted by the inner call.
    EXPECT_EQ(Tweens::Complete(&first), 1);
    EXPECT_FLOAT_EQ(first.a, 1);
    EXPECT_FLOAT_EQ(second.b, 2);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, RestartPlaysAFinishedTweenAgainFromTheValueAtItsStart) {
    Tween t = Animate(10, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(Tweens::Restart(t));  // still running
    engine.AdvanceSeconds(1.0f);
    ASSERT_TRUE(t.IsComplete());
    engine.StepFrames(1);  // swept
    value = 6;
    ASSERT_TRUE(Tweens::Restart(t));
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());
    engine.AdvanceSeconds(0.5f);
    // Halfway from 6 to 10. Reusing the first run's start of 0 would give 5.
    EXPECT_NEAR(value, 8, 1e-3f);
    engine.AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(t.IsComplete());
    // An empty handle has nothing to play, and a sequence is refused even once it has ended.
    EXPECT_FALSE(Tweens::Restart(Tween()));
    Sequence sequence = Tweens::NewSequence();
    sequence.Kill();
    EXPECT_FALSE(Tweens::Restart(sequence));
}

TEST_F(TweenTest, RestartBeforeTheSweepRunsTheTweenOnce) {
    // Completed and restarted inside the update, while the finished tween is still listed.
    Tween shake = Animate(10, 1.0f).SetEase(Ease::Linear);
    float other = 0;
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f).OnComplete([&] {
        shake.Complete();
        // Completing has just set the value to 10; the reset gives the second run its start at 0.
        value = 0;
        EXPECT_TRUE(Tweens::Restart(shake));
    });
    engine.AdvanceSeconds(0.1f);
    // The short tween is finished, so the restarted one is alone, and listed a single time.
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 1u);
    const float at = value;
    engine.AdvanceSeconds(0.5f);
    // Ten units per second for half a second is 5. A tween listed twice would move about 10.
    EXPECT_NEAR(value - at, 5, 0.2f);  // one step per frame, not two
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheUpdate) {
    float second = 0;
    Tween victim = Animate(5, 2.0f);
    // Declared outside the callback, which stores the new handle here so the test can follow it.
    Tween chained;
    float first = 0;
    Tweens::To([&] { return first; }, [&](float v) { first = v; }, 1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        chained = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 2.0f, 0.1f);
    });
    engine.AdvanceSeconds(0.1f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(chained.IsActive());
    // The chained tween counts from the frame in which the first one ended, so another 0.1 s
    // finishes it.
    engine.AdvanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(second, 2);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, CurveEasingAndYoyoLoops) {
    AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    Tween t = Animate(2, 1.0f).SetEase(overshoot);
    engine.AdvanceSeconds(0.5f);
    // The curve gives 1.5 at its middle key, times the end value of 2.
    EXPECT_NEAR(value, 3.0f, 0.05f);  // not clamped: the curve overshoots
    t.Complete();
    EXPECT_FLOAT_EQ(value, 2);

    value = 0;
    Tween yoyo = Animate(1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    engine.AdvanceSeconds(0.5f);
    // One frame moves the value by 1/30, so the tolerance allows for being a single frame off.
    EXPECT_NEAR(value, 1.0f, 0.04f);
    engine.AdvanceSeconds(0.25f);
    EXPECT_NEAR(value, 0.5f, 0.04f);
    engine.AdvanceSeconds(0.25f);
    // The second loop runs backwards, so the finished tween rests at its start value, not its end.
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, CounterReportsEveryWholeNumberOnce) {
    std::vector<int> seen;
    Tweens::Counter(0, 5, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    engine.AdvanceSeconds(1.0f);
    // Many frames show the same whole number, so the callback must run on a change alone, and also
    // for the first number.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetAndDelayedCallFires) {
    value = 4;
    Animate(-1, 0.2f).SetRelative();
    bool fired = false;
    Tweens::DelayedCall(0.3f, [&] { fired = true; });
    engine.AdvanceSeconds(0.25f);
    // The end is taken as 4 - 1 = 3 rather than -1.
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_FALSE(fired);
    engine.AdvanceSeconds(0.05f);
    EXPECT_TRUE(fired);
}

TEST_F(TweenTest, LoadingASceneEndsItsTweensButNotThoseOfObjectsThatStay) {
    GameObject& keeper = scene.CreateObject("Keeper");
    DontDestroyOnLoad(keeper);
    float kept = 0;
    // This one is linked to no object, so it belongs to the scene and goes with it.
    Tween raw = Animate(1, 1.0f);
    Tween linked = Tweens::To([&] { return kept; }, [&](float v) { kept = v; }, 1.0f, 1.0f).SetLink(keeper);
    engine.AdvanceSeconds(0.2f);
    engine.LoadEmptyScene("Next");
    engine.AdvanceSeconds(1.0f);
    // Ended by the scene load without being completed, which leaves the value short of 1.
    EXPECT_FALSE(raw.IsComplete());
    EXPECT_LT(value, 1);
    // Its object outlives the load, so the 1.2 s in all are enough to finish it.
    EXPECT_TRUE(linked.IsComplete());
    EXPECT_FLOAT_EQ(kept, 1);
}

}  // namespace
}  // namespace bulwark
