/*
 * Checks in which frame a routine goes on after a nested routine it waited for has ended. The
 * routines log their steps with the frame number, and each test compares the whole sequence. The
 * rule that comes out is that a caller resumes on the next routine update after its child ends,
 * not at the moment it ends. That is usually one frame later, and in the same frame if the child
 * ended in the fixed step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

// Adds nothing to Component; it is there to own the routines.
class Host : public Component {};

std::string At(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }

// A nested routine that waits `frames` frames (0: ends at once).
Routine Child(CallLog* log, int frames) {
    log->Add(At("child.begin"));
    // With 0 the loop never waits, so the child begins and ends inside the caller's co_await.
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log->Add(At("child.end"));
}

Routine Parent(CallLog* log, int childFrames) {
    log->Add(At("parent.begin"));
    co_await Child(log, childFrames);
    log->Add(At("parent.after"));
}

Routine GrandParent(CallLog* log) {
    co_await Parent(log, 1);
    log->Add(At("grand.after"));
}

Routine SecondsChild(CallLog* log) {
    co_await WaitForSeconds{1.0f};
    log->Add(At("child.end"));
}

Routine SecondsParent(CallLog* log) {
    co_await SecondsChild(log);
    log->Add(At("parent.after"));
}

Routine FixedChild(CallLog* log) {
    co_await WaitForFixedUpdate{};
    log->Add(At("child.end"));
}

Routine FixedParent(CallLog* log) {
    co_await FixedChild(log);
    log->Add(At("parent.after"));
}

class RoutineNestingTest : public ::testing::Test {
protected:
    CallLog log;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Nesting");
    Host& host = scene.CreateObject("Host").AddComponent<Host>();

    // The body runs up to its first wait before any frame is stepped, which is why the early
    // entries carry "@0".
    Calls Run(Routine r, int frames) {
        host.StartCoroutine(std::move(r));
        engine.StepFrames(frames);
        return log.Take();
    }
};

TEST_F(RoutineNestingTest, ChildThatEndsAtOnceStillCostsTheCallerAFrame) {
    // The child is finished in frame 0, but "parent.after" still waits for frame 1.
    EXPECT_EQ(Run(Parent(&log, 0), 3), (Calls{"parent.begin@0", "child.begin@0", "child.end@0", "parent.after@1"}));
}

TEST_F(RoutineNestingTest, CallerResumesOnTheRoutineUpdateAfterTheChildEnds) {
    EXPECT_EQ(Run(Parent(&log, 2), 5),
              (Calls{"parent.begin@0", "child.begin@0", "child.end@2", "parent.after@3"}));
}

// The child ends in frame 1, its parent goes on in 2 and the grandparent in 3: one frame for each
// level returned through.
TEST_F(RoutineNestingTest, EveryLevelAddsItsFrame) {
    EXPECT_EQ(Run(GrandParent(&log), 5),
              (Calls{"parent.begin@0", "child.begin@0", "child.end@1", "parent.after@2", "grand.after@3"}));
}

TEST_F(RoutineNestingTest, NestedTimeWaitsKeepTheirOwnClock) {
    // One second is 60 frames, plus one for the return to the caller; 70 steps leave room to
    // spare.
    EXPECT_EQ(Run(SecondsParent(&log), 70), (Calls{"child.end@60", "parent.after@61"}));
}

TEST_F(RoutineNestingTest, ChildEndingAfterAPhysicsStepLetsTheCallerGoInThatFrame) {
    // The child ends in frame 2's fixed step; the next routine update is later in frame 2.
    EXPECT_EQ(Run(FixedParent(&log), 3), (Calls{"child.end@2", "parent.after@2"}));
}

TEST_F(RoutineNestingTest, ChildStartedFromUpdateEndingAtOnceResumesNextFrame) {
    auto& probe = AddProbe(scene.CreateObject("Probe"), log, "p");
    // Gets the probe's start-up calls over with, so the routine begins in frame 2.
    engine.StepFrames(1);
    bool started = false;
    probe.On(Hook::Update, [&](LifecycleProbe& self) {
        // exchange returns the old value, false on the first Update and true after that, so one
        // routine is started.
        if (!std::exchange(started, true)) self.StartCoroutine(Parent(&log, 0));
    });
    log.Clear();
    engine.StepFrames(2);
    Calls calls = log.Take();
    // Removes the probe's Update, FixedUpdate and LateUpdate entries. What is left shows that the
    // routine update later in frame 2 does not yet resume the caller.
    std::erase_if(calls, [](const std::string& c) { return c.ends_with("Update"); });
    EXPECT_EQ(calls, (Calls{"parent.begin@2", "child.begin@2", "child.end@2", "parent.after@3"}));
}

}  // namespace
}  // namespace bulwark
