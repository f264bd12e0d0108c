/*
 * Checks a countdown timer: when it ticks, when it completes, and how stopping, pausing, time
 * scale and added seconds change that. Make creates a timer and attaches listeners that write each
 * event with its time; StartNow notes the starting moment and starts it, and the test then
 * advances the engine and compares the lines. The first tick happens inside the start call, so a
 * count of 3 is first reported as 2. The timers of a test share one duration and one event list,
 * so tests that make several clear the list between them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/IntValue.h"
#include "foundation/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

// A timer whose events are written down with the time since StartTimer (to the hundredth, so
// one 1/60 s frame early or late shows).
class TimerTest : public ::testing::Test {
protected:
    // Timers keep a pointer to this value, so it stands before the engine and is destroyed after
    // it.
    IntValue duration;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Timers");
    Lines events;
    double startedAt = 0;

    // Overwrites the shared duration, but timers made earlier keep their count, because each takes
    // its value when it is created.
    Timer& Make(int32_t seconds, bool allowZero, bool realtime = false, const std::string& name = "Timer") {
        duration.SetValue(seconds);
        auto& t = scene.CreateObject(name).AddComponent<Timer>([&](Timer& timer) {
            timer._timerValue = &duration;
            timer._allowZeroValue = allowZero;
            timer._isRealtime = realtime;
        });
        Record(t, realtime);
        return t;
    }

    void Record(Timer& t, bool realtime) {
        // The times must come from the clock the timer itself runs on, or a changed time scale
        // would shift them. Both lambdas are copied into the listeners, so they remain usable
        // after Record returns.
        auto now = [realtime] { return realtime ? Time::RealtimeSinceStartup() : Time::TimeSinceStart(); };
        auto note = [this, now](const std::string& what) {
            char at[32];
            std::snprintf(at, sizeof at, " @%.2f", now() - startedAt);
            events.push_back(what + at);
        };
        t.Started.Add([note] { note("Started"); });
        // The count is read during the event, after the tick has lowered it.
        t.Ticked.Add([note, &t] { note("Ticked " + std::to_string(t.Seconds())); });
        t.Completed.Add([note] { note("Completed"); });
    }

    void StartNow(Timer& t) {
        // The start is noted before StartTimer, since Started and the first tick are raised inside
        // that call.
        startedAt = t._isRealtime ? Time::RealtimeSinceStartup() : Time::TimeSinceStart();
        t.StartTimer();
    }
};

TEST_F(TimerTest, CountdownsTickOnceASecondFromTheStart) {
    struct Case {
        int32_t start;
        bool allowZero;
        Lines events;
    };
    // With zero allowed, 3 ticks to 2, 1 and 0 and completes a second after the 0. Without it the
    // last shown value is 1, so the end comes a second sooner, at 2.00. A start of 1 without zero
    // has nothing to count down to and completes at once without a tick.
    const Case cases[] = {
        {3, true, {"Started @0.00", "Ticked 2 @0.00", "Ticked 1 @1.00", "Ticked 0 @2.00", "Completed @3.00"}},
        {3, false, {"Started @0.00", "Ticked 2 @0.00", "Ticked 1 @1.00", "Completed @2.00"}},
        {2, true, {"Started @0.00", "Ticked 1 @0.00", "Ticked 0 @1.00", "Completed @2.00"}},
        {1, true, {"Started @0.00", "Ticked 0 @0.00", "Completed @1.00"}},
        {1, false, {"Started @0.00", "Completed @0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.allowZero ? " to zero" : " to one"));
        events.clear();
        engine.StepFrames(7);  // start between frames at some odd time
        Timer& t = Make(c.start, c.allowZero);
        engine.StepFrames(1);
        StartNow(t);
        // Longer than the longest case, so a stray tick after completion would show up in the
        // list.
        engine.AdvanceSeconds(5.0f);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TimerTest, FirstTickAndAnImmediateEndHappenInsideStartTimer) {
    Timer& ticking = Make(3, true, false, "Ticking");
    StartNow(ticking);
    EXPECT_EQ(events, (Lines{"Started @0.00", "Ticked 2 @0.00"}));
    EXPECT_TRUE(ticking.IsActive());
    events.clear();
    Timer& done = Make(1, false, false, "Done");
    StartNow(done);
    EXPECT_EQ(events, (Lines{"Started @0.00", "Completed @0.00"}));
    EXPECT_FALSE(done.IsActive());
    // No tick took place, so the count is still the starting value.
    EXPECT_EQ(done.Seconds(), 1);
}

TEST_F(TimerTest, StopLooksLikeACompletionAndResetsTheCount) {
    Timer& t = Make(3, true);
    StartNow(t);
    t.Stop();
    // Stop raises the same Completed as a natural end, so a listener to that event alone cannot
    // tell the two apart.
    EXPECT_EQ(events, (Lines{"Started @0.00", "Ticked 2 @0.00", "Completed @0.00"}));
    EXPECT_EQ(t.Seconds(), 3);
    EXPECT_FALSE(t.IsActive());
    // Long enough for the old countdown to have ended, so a tick left over from it would be
    // recorded.
    engine.AdvanceSeconds(5.0f);
    EXPECT_EQ(events.size(), 3u);
    // Stopping an idle timer raises nothing.
    t.Stop();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TimerTest, ACompletedTimerCanRunAgain) {
    Timer& t = Make(2, true);
    StartNow(t);
    engine.AdvanceSeconds(3.0f);
    events.clear();
    StartNow(t);
    engine.AdvanceSeconds(3.0f);
    EXPECT_EQ(events, (Lines{"Started @0.00", "Ticked 1 @0.00", "Ticked 0 @1.00", "Completed @2.00"}));
}

TEST_F(TimerTest, DeactivationPausesAndReactivationResumesWithATick) {
    // Switching off the object or only the component pauses alike.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        events.clear();
        Timer& t = Make(5, true);
        auto setOn = [&](bool on) {
            if (wholeObject)
                t.GetGameObject().SetActive(on);
            else
                t.SetEnabled(on);
        };
        StartNow(t);
        engine.AdvanceSeconds(1.5f);  // ticks 4 and 3
        // A pause raises no event: the count stays at 3 and the timer still reports itself active.
        setOn(false);
        engine.AdvanceSeconds(10.0f);
        EXPECT_EQ(t.Seconds(), 3);
        EXPECT_TRUE(t.IsActive());
        startedAt += 10.0;  // read the rest as if the pause had not been
        // Coming back ticks at once instead of waiting out the interrupted second. The pause came
        // at 1.50, so the tick to 2 is noted there and not at 2.00, and the countdown ends at 4.50
        // instead of 5.00.
        setOn(true);
        engine.AdvanceSeconds(5.0f);
        EXPECT_EQ(events, (Lines{"Started @0.00", "Ticked 4 @0.00", "Ticked 3 @1.00", "Ticked 2 @1.50",
                                 "Ticked 1 @2.50", "Ticked 0 @3.50", "Completed @4.50"}));
    }
}

TEST_F(TimerTest, ScaledTimersHaltAtTimeScaleZeroAndRealtimeOnesGoOn) {
    Timer& scaled = Make(3, true, false, "Scaled");
    Timer& real = Make(3, true, true, "Real");
    // Set before both starts. Each timer still makes its first tick inside StartTimer, which is
    // why the scaled one stands at 2 and not at 3 after the real seconds below.
    Time::SetTimeScale(0);
    scaled.StartTimer();
    real.StartTimer();
    engine.AdvanceRealSeconds(3.5f);
    EXPECT_EQ(scaled.Seconds(), 2);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(real.Seconds(), 0);
    EXPECT_FALSE(real.IsActive());
    Time::SetTimeScale(1);
    // Scaled time stood still until now, so the scaled timer needs its full three seconds: ticks
    // after 1 and 2 s, completion after 3 s.
    engine.AdvanceSeconds(3.0f);
    EXPECT_EQ(scaled.Seconds(), 0);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TimerTest, RealtimeTimerKeepsRealSecondsAtAnyScale) {
    Timer& t = Make(2, true, true);
    // At four times the speed a timer on scaled time would tick every quarter of a real second;
    // this one must keep whole real seconds.
    Time::SetTimeScale(4);
    StartNow(t);
    engine.AdvanceRealSeconds(3.0f);
    EXPECT_EQ(events, (Lines{"Started @0.00", "Ticked 1 @0.00", "Ticked 0 @1.00", "Completed @2.00"}));
}

TEST_F(TimerTest, IncreaseTimerDurationAddsToTheRunningCount) {
    Timer& t = Make(3, true);
    StartNow(t);
    // The count stands at 2 after the first tick, and 2 more make 4. The negative amount is
    // ignored, so the next tick at 1.00 shows 3 and the end moves from 3.00 to 5.00.
    t.IncreaseTimerDuration(2);
    t.IncreaseTimerDuration(-10);
    EXPECT_EQ(t.Seconds(), 4);
    engine.AdvanceSeconds(6.0f);
    EXPECT_EQ(events, (Lines{"Started @0.00", "Ticked 2 @0.00", "Ticked 3 @1.00", "Ticked 2 @2.00", "Ticked 1 @3.00",
                             "Ticked 0 @4.00", "Completed @5.00"}));
}

TEST_F(TimerTest, TheCountStartsFromTheValueTakenAtCreation) {
    Timer& t = Make(3, false);
    // StartSeconds follows the changed value and returns 10, while the running count still begins
    // from the 3 taken at creation and is 2 after the first tick.
    duration.SetValue(10);
    EXPECT_EQ(t.StartSeconds(), 10);
    StartNow(t);
    EXPECT_EQ(t.Seconds(), 2);
}

}  // namespace
}  // namespace bulwark
