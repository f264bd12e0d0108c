/*
 * Checks in which frame, and at which point of it, each kind of wait lets a routine go on. Small
 * routines wait once or more and note the frame number in a list or a line in a CallLog; the tests
 * start them on a plain Host or on a LifecycleProbe, step a set number of frames and compare. A
 * frame here is a sixtieth of a second unless an engine is given another step. Where the order
 * within a frame matters, the probe's hooks and a recording physics system write to the same log
 * as the routine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Frames = std::vector<std::uint64_t>;
using Calls = std::vector<std::string>;

class Host : public Component {};

// Each routine notes the frame it resumed on.
Routine Seconds(float s, Frames* out) {
    co_await WaitForSeconds{s};
    out->push_back(Time::FrameCount());
}
Routine Realtime(float s, Frames* out) {
    co_await WaitForSecondsRealtime{s};
    out->push_back(Time::FrameCount());
}
Routine Frames2(Frames* out) {
    co_await NextFrame{};
    out->push_back(Time::FrameCount());
    co_await NextFrame{};
    out->push_back(Time::FrameCount());
}
// The flag is passed by pointer so that the test can change it while the routine waits; it must
// outlive the wait.
Routine Until(const bool* flag, Frames* out) {
    co_await WaitUntil{[flag] { return *flag; }};
    out->push_back(Time::FrameCount());
}
Routine While(const bool* flag, Frames* out) {
    co_await WaitWhile{[flag] { return *flag; }};
    out->push_back(Time::FrameCount());
}
// A condition owning its state must be a named local (see Waits.h); this form stays sound.
Routine UntilOwning(std::shared_ptr<bool> flag, Frames* out) {
    WaitUntil ready{[flag] { return *flag; }};
    co_await std::move(ready);
    out->push_back(Time::FrameCount());
}
// The text is taken by value, as it is needed again after the wait, when the caller's string may
// be gone.
Routine Log(CallLog* log, std::string text) {
    log->Add(text + ".before");
    co_await NextFrame{};
    log->Add(text + ".resumed");
}

class RoutineWaitTest : public ::testing::Test {
protected:
    CallLog log;
    // Declared before the engine, like the log, so that routines still suspended at the end never
    // outlive what they point to.
    Frames resumed;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Routines");
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
};

struct SecondsCase {
    const char* name;
    float seconds;
    float timeScale;
    std::uint64_t frame;  // 0: never (within ten seconds of frames)
};

class WaitForSecondsTest : public RoutineWaitTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsTest, ResumesOnTheFirstFrameWithEnoughScaledTime) {
    const SecondsCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    host.StartCoroutine(Seconds(c.seconds, &resumed));
    // 600 steps are ten seconds. A case with frame 0 expects an empty list after all of them.
    engine.StepFrames(600);
    EXPECT_EQ(resumed, c.frame ? Frames{c.frame} : Frames{});
}

// The frame is the first at which scaled time covers the wait. 0.02 is more than one step of
// 0.0167 and takes 2 frames; 9.5 * 60 = 570; at half speed each frame adds 1 / 120, so one second
// takes 120. A scale of 0 or -1 never gathers any time, and a wait of 0 still costs one frame.
INSTANTIATE_TEST_SUITE_P(
    Routines, WaitForSecondsTest,
    ::testing::Values(SecondsCase{"OneSecondIsSixtyFrames", 1.0f, 1, 60}, SecondsCase{"HalfSecond", 0.5f, 1, 30},
                      SecondsCase{"ZeroWaitsOneFrame", 0.0f, 1, 1}, SecondsCase{"OneFrameExactly", 1.0f / 60, 1, 1},
                      SecondsCase{"JustOverOneFrame", 0.02f, 1, 2}, SecondsCase{"TenSeconds", 9.5f, 1, 570},
                      SecondsCase{"HalfSpeed", 1.0f, 0.5f, 120}, SecondsCase{"DoubleSpeed", 1.0f, 2, 30},
                      SecondsCase{"Paused", 0.1f, 0, 0}, SecondsCase{"Backwards", 0.1f, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineWaitTest, SecondsCountFromWhenTheWaitBegan) {
    engine.StepFrames(7);
    host.StartCoroutine(Seconds(1.0f, &resumed));
    engine.StepFrames(100);
    // 7 frames already gone plus 60 for the second.
    EXPECT_EQ(resumed, (Frames{67}));
}

TEST_F(RoutineWaitTest, RealtimeWaitsIgnoreTheTimeScale) {
    for (float scale : {0.0f, 0.25f, -1.0f}) {
        Time::SetTimeScale(scale);
        host.StartCoroutine(Realtime(1.0f, &resumed));
    }
    // Real time here means the engine's own unscaled step, not the clock on the wall: 60 steps end
    // the wait however fast they run.
    engine.StepFrames(100);
    EXPECT_EQ(resumed, (Frames{60, 60, 60}));
}

TEST_F(RoutineWaitTest, NextFrameResumesOncePerFrame) {
    host.StartCoroutine(Frames2(&resumed));
    engine.StepFrames(5);
    EXPECT_EQ(resumed, (Frames{1, 2}));
}

TEST_F(RoutineWaitTest, ConditionsAreFirstCheckedOnTheNextFrame) {
    // Starting does not resume them even though both conditions hold; the first check comes in
    // frame 1.
    bool untilFlag = true, whileFlag = false;  // already satisfied when the waits begin
    host.StartCoroutine(Until(&untilFlag, &resumed));
    host.StartCoroutine(While(&whileFlag, &resumed));
    EXPECT_TRUE(resumed.empty());
    engine.StepFrames(1);
    EXPECT_EQ(resumed, (Frames{1, 1}));

    resumed.clear();
    untilFlag = false;
    whileFlag = true;
    host.StartCoroutine(Until(&untilFlag, &resumed));
    host.StartCoroutine(While(&whileFlag, &resumed));
    // Ends at frame 11, so releasing the two flags one step apart gives 12 and 13.
    engine.StepFrames(10);
    EXPECT_TRUE(resumed.empty());
    untilFlag = true;
    engine.StepFrames(1);
    whileFlag = false;
    engine.StepFrames(1);
    EXPECT_EQ(resumed, (Frames{12, 13}));
}

TEST_F(RoutineWaitTest, StartRunsAtOnceUpToTheFirstWaitAndResumesBetweenUpdateAndLateUpdate) {
    auto& probe = AddProbe(scene.CreateObject("Probe"), log, "p");
    engine.StepFrames(1);
    log.Clear();
    probe.StartCoroutine(Log(&log, "r"));
    EXPECT_EQ(log.Take(), (Calls{"r.before"}));
    engine.StepFrames(1);  // frame 2 holds a fixed step
    EXPECT_EQ(log.Take(), (Calls{"p.FixedUpdate", "p.Update", "r.resumed", "p.LateUpdate"}));
}

TEST_F(RoutineWaitTest, RoutineStartedInsideAnUpdatePassWaitsForTheNextFrame) {
    auto& probe = AddProbe(scene.CreateObject("Probe"), log, "p");
    bool started = false;
    // The routine pass of this same frame still follows Update but must leave the new routine
    // alone, so "r.resumed" appears in the second frame.
    probe.On(Hook::Update, [&](LifecycleProbe& self) {
        if (!std::exchange(started, true)) self.StartCoroutine(Log(&log, "r"));
    });
    log.Clear();
    engine.StepFrames(2);
    EXPECT_EQ(log.Take(), (Calls{"p.Start", "p.Update", "r.before", "p.LateUpdate", "p.FixedUpdate", "p.Update",
                                 "r.resumed", "p.LateUpdate"}));
}

// A physics stand-in that notes where its step falls.
class StepRecorder : public EngineSystem {
public:
    explicit StepRecorder(Engine&) {}
    // Null until a test sets it, and FixedStep records nothing while it is.
    CallLog* log = nullptr;
    void FixedStep(float) override {
        if (log) log->Add("physics");
    }
};

// Each pass of the loop needs its own physics step, so several steps in one frame resume it
// several times.
Routine AfterPhysics(CallLog* log, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitForFixedUpdate{};
        log->Add("routine@" + std::to_string(Time::FrameCount()));
    }
}

TEST_F(RoutineWaitTest, WaitForFixedUpdateResumesRightAfterEachPhysicsStep) {
    engine.System<StepRecorder>().log = &log;
    auto& probe = AddProbe(scene.CreateObject("Probe"), log, "p");
    // Asks for three steps while the three frames hold two, so the last wait is still open when
    // the log is read.
    probe.StartCoroutine(AfterPhysics(&log, 3));
    engine.StepFrames(3);  // frame 1 has no fixed step, frames 2 and 3 one each
    Calls calls = log.Take();
    // Leaves Awake and OnEnable, which the probe logged when it was added, and drops its other
    // hooks.
    std::erase_if(calls, [](const std::string& c) { return c.ends_with("Update") || c == "p.Start"; });
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "physics", "routine@2", "physics", "routine@3"}));

    Engine coarse(EngineOptions{.frameStep = 0.05f});  // two steps in one frame: resumes after each
    // Systems belong to an engine, so this one has its own recorder to connect. The first engine
    // is not stepped again, so its waiting routine adds nothing to the shared log.
    coarse.System<StepRecorder>().log = &log;
    Host& other = coarse.LoadEmptyScene("Coarse").CreateObject("H").AddComponent<Host>();
    other.StartCoroutine(AfterPhysics(&log, 2));
    coarse.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"physics", "routine@1", "physics", "routine@1"}));
}

}  // namespace
}  // namespace bulwark

namespace bulwark {
namespace {

TEST_F(RoutineWaitTest, NamedConditionOwningItsStateResumesAndFreesIt) {
    auto flag = std::make_shared<bool>(false);
    host.StartCoroutine(UntilOwning(flag, &resumed));
    engine.StepFrames(3);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(flag.use_count(), 3);  // the test, the routine's parameter, the condition
    *flag = true;
    engine.StepFrames(1);
    EXPECT_EQ(resumed.size(), 1u);
    // The ended routine's frame is gone, and with it the parameter and the condition, so the test
    // holds the last reference.
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace bulwark
