/*
 * Checks a wrapper that runs one coroutine at a time on an owning component and raises Finished
 * when a run ends by itself. The fixture's routines write to a shared log, so a test starts the
 * wrapper, moves game time on and compares the log with what it expects. The wrapper notices the
 * end of its routine one resumption late, which is why the tests step an extra frame or advance
 * well past the wait. A run that is cut short, by a stop, a restart, a deactivated owner or the
 * wrapper's destruction, drops its remaining lines and raises no Finished.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CustomCoroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

struct Owner : Component {};

using Lines = std::vector<std::string>;

class CustomCoroutineTest : public ::testing::Test {
protected:
    // Members initialise from top to bottom, and object needs engine while owner needs object, so
    // this order has to stay.
    Engine engine;
    GameObject& object = engine.LoadEmptyScene("Routines").CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
    Lines log;

    // A routine that notes its begin, waits `seconds` of game time and notes its end.
    std::function<Routine(int, float)> Timed() {
        // The lambda is itself the coroutine. Its captured this stays in the closure and is not
        // copied into the coroutine frame, so the closure has to outlive a suspended run; run and
        // seconds are copied into the frame.
        return [this](int run, float seconds) -> Routine {
            log.push_back("begin " + std::to_string(run));
            // With zero seconds the wait is skipped and both lines are written before Start
            // returns.
            if (seconds > 0) co_await WaitForSeconds{seconds};
            log.push_back("end " + std::to_string(run));
        };
    }
};

TEST_F(CustomCoroutineTest, FinishedFollowsTheEndWithIsProcessingAlreadyFalse) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    // The flag is read from inside the notification, so the log tells whether it was cleared
    // before Finished was raised or after.
    wrapper.Finished.Add([&] { log.push_back(wrapper.IsProcessing() ? "finished busy" : "finished idle"); });
    wrapper.Start(1, 1.0f);
    EXPECT_TRUE(wrapper.IsProcessing());
    EXPECT_EQ(log, Lines{"begin 1"});
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(log, (Lines{"begin 1", "end 1"}));
    // The nested routine ended this frame; its wrapper hears of it on the next resumption.
    engine.StepFrames(1);
    EXPECT_EQ(log, (Lines{"begin 1", "end 1", "finished idle"}));
    EXPECT_FALSE(wrapper.IsProcessing());
    // Three more seconds without a fourth line show that Finished is not raised twice for one run.
    engine.AdvanceSeconds(3.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(CustomCoroutineTest, StartingAgainStopsTheFirstRunWithoutFinished) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    int finished = 0;
    wrapper.Finished.Add([&] { ++finished; });
    wrapper.Start(1, 1.0f);
    // Ten frames are far less than the 1 s wait, so run 1 is still suspended when the second Start
    // replaces it.
    engine.StepFrames(10);
    wrapper.Start(2, 1.0f);
    engine.AdvanceSeconds(3.0f);
    EXPECT_EQ(log, (Lines{"begin 1", "begin 2", "end 2"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(wrapper.IsProcessing());
}

TEST_F(CustomCoroutineTest, RoutineThatEndsAtOnceFinishesOnTheNextResumption) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    int finished = 0;
    wrapper.Finished.Add([&] { ++finished; });
    wrapper.Start(1, 0.0f);
    EXPECT_EQ(log, (Lines{"begin 1", "end 1"}));
    EXPECT_EQ(finished, 0);
    // The routine is already over, yet the wrapper counts as processing until it resumes on the
    // next frame.
    EXPECT_TRUE(wrapper.IsProcessing());
    engine.StepFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(wrapper.IsProcessing());
}

TEST_F(CustomCoroutineTest, FinishedMayStartTheWrapperAgain) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    int runs = 1;
    wrapper.Finished.Add([&] {
        // Start is called from inside Finished, so the ending run must not clear the state of the
        // one begun here. runs goes from 1 to 3 and then the listener does nothing; three waits of
        // 0.5 s fit well into the 5 s below.
        if (runs < 3) wrapper.Start(++runs, 0.5f);
    });
    wrapper.Start(1, 0.5f);
    engine.AdvanceSeconds(5.0f);
    EXPECT_EQ(log, (Lines{"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3"}));
    EXPECT_FALSE(wrapper.IsProcessing());
}

TEST_F(CustomCoroutineTest, StopEndsTheRunWithoutFinishedAndDoesNothingWhenIdle) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    int finished = 0;
    wrapper.Finished.Add([&] { ++finished; });
    // Stopping before any Start is allowed and leaves the wrapper idle.
    wrapper.Stop();
    EXPECT_FALSE(wrapper.IsProcessing());
    wrapper.Start(1, 1.0f);
    wrapper.Stop();
    EXPECT_FALSE(wrapper.IsProcessing());
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(log, Lines{"begin 1"});
    EXPECT_EQ(finished, 0);
}

TEST_F(CustomCoroutineTest, DeactivatingTheOwnerEndsTheRunButLeavesItProcessing) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    int finished = 0;
    wrapper.Finished.Add([&] { ++finished; });
    wrapper.Start(1, 1.0f);
    // Deactivation ends the routine on the owner's side without telling the wrapper, so
    // IsProcessing stays true even after the object is active again. Code that waits for
    // IsProcessing to turn false would wait until the next Start or Stop.
    object.SetActive(false);
    engine.AdvanceSeconds(2.0f);
    object.SetActive(true);
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(log, Lines{"begin 1"});
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(wrapper.IsProcessing());
    // The next Start runs normally.
    wrapper.Start(2, 0.5f);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(log, (Lines{"begin 1", "begin 2", "end 2"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(wrapper.IsProcessing());
}

TEST_F(CustomCoroutineTest, ArgumentsReachTheRoutineInOrder) {
    std::string seen;
    CustomCoroutine<int, std::string, float, double, bool> five(
        &owner, [&](int a, std::string b, float c, double d, bool e) -> Routine {
            // The arguments are read only after a suspension, when the temporaries passed to Start
            // are gone, so the routine must hold its own copies.
            co_await NextFrame{};
            seen = std::to_string(a) + " " + b + " " + std::to_string(c) + " " + std::to_string(d) + " " +
                   (e ? "yes" : "no");
        });
    five.Start(4, "text", 0.5f, 2.25, true);
    engine.StepFrames(3);
    // std::to_string prints floating-point values with six decimals, hence 0.500000.
    EXPECT_EQ(seen, "4 text 0.500000 2.250000 yes");

    int plain = 0;
    CustomCoroutine<> none(&owner, [&]() -> Routine {
        ++plain;
        co_return;
    });
    none.Start();
    // No frame has been stepped: the body runs inside Start up to its first suspension.
    EXPECT_EQ(plain, 1);
}

TEST_F(CustomCoroutineTest, FinishedCanBeReachedThroughTheBase) {
    CustomCoroutine<int, float> wrapper(&owner, Timed());
    CustomCoroutineBase& base = wrapper;
    int kept = 0, removed = 0;
    base.AddFinished([&] { ++kept; });
    ListenerId id = base.AddFinished([&] { ++removed; });
    EXPECT_TRUE(base.RemoveFinished(id));
    wrapper.Start(1, 0.0f);
    engine.StepFrames(1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
}

TEST_F(CustomCoroutineTest, WrapperGoneMidRunTakesItsRoutineWithIt) {
    auto wrapper = std::make_unique<CustomCoroutine<int, float>>(&owner, Timed());
    wrapper->Start(1, 1.0f);
    wrapper.reset();
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(log, Lines{"begin 1"});
    // The owner is still alive, so this shows that the wrapper's destruction took the routine off
    // it.
    EXPECT_FALSE(owner.HasRoutines());
}

}  // namespace
}  // namespace bulwark
