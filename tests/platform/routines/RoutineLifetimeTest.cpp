/*
 * Checks when routines end and that their coroutine frames are freed, whether they are stopped,
 * their owner is deactivated or destroyed, a scene is loaded over them or the engine goes away.
 * Host supplies routines that write to a CallLog and hold a FrameGuard, so a test reads the log
 * for what ran and the counter for what is still alive. Most tests start routines, do one thing to
 * them or their owner, step some frames and compare both. The last one watches the count of frames
 * kept for reuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineFrames.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

// Counts live coroutine frames: a frame that is freed destroys its guard.
struct FrameGuard {
    // The guard is a local of the coroutine body, so it counts from when the body reaches it until
    // the body ends or the suspended frame is destroyed. Copying is deleted because a copy would
    // lower the count without having raised it.
    explicit FrameGuard(int* count) : count_(count) { ++*count_; }
    ~FrameGuard() { --*count_; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    int* count_;
};

class Host : public Component {
public:
    // MakeHost sets both pointers; the routines use them without a null check, so set them before
    // starting one.
    CallLog* log = nullptr;
    int* frames = nullptr;
    // StopsItself reads this after its first wait. StartCoroutine runs the body up to that wait
    // and then returns the handle, so assigning the result is early enough.
    RoutineHandle self;

    // The name is taken by value because the coroutine frame outlives the caller's string. The
    // loop has no end, so this routine goes only when its frame is destroyed.
    Routine Ticker(std::string name) {
        FrameGuard guard(frames);
        for (;;) {
            co_await NextFrame{};
            log->Add(name + "@" + std::to_string(Time::FrameCount()));
        }
    }
    Routine StopsItself() {
        FrameGuard guard(frames);
        co_await NextFrame{};
        StopCoroutine(self);
        log->Add("after-stop");  // runs: a routine stops at its next wait
        co_await NextFrame{};
        log->Add("never");
    }
    // Counts as two frames: its own and the one of the Ticker it waits for.
    Routine NestedTicker() {
        FrameGuard guard(frames);
        co_await Ticker("inner");
    }
    Routine OneFrame() {
        FrameGuard guard(frames);
        co_await NextFrame{};
        log->Add("one");
    }
    // A frame too big for the kept sizes comes from the heap and goes back to it.
    Routine BigFrame() {
        FrameGuard guard(frames);
        std::array<char, 4096> scratch{};  // lives across the wait, so it is in the frame
        scratch.fill('b');
        co_await NextFrame{};
        // Logs "bbb"; reading the array after the wait is what makes it live across it.
        log->Add(std::string(scratch.data(), 3));
    }
    // After the seconds it waits for a condition that is never true, so it stays suspended until
    // something ends it from outside.
    Routine Sleeper(float seconds) {
        FrameGuard guard(frames);
        co_await WaitForSeconds{seconds};
        co_await WaitUntil{[] { return false; }};
    }
};

class RoutineLifetimeTest : public ::testing::Test {
protected:
    // The log and the counter are declared before the engine and so outlive it. Guards in frames
    // that the engine's destructor frees still have a counter to lower.
    CallLog log;
    int frames = 0;  // live coroutine frames
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Lifetime");

    Host& MakeHost(const std::string& name, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<Host>([&](Host& h) {
            h.log = &log;
            h.frames = &frames;
        });
    }
};

TEST_F(RoutineLifetimeTest, StopCoroutineFromInsideItselfEndsItAtItsNextWait) {
    Host& host = MakeHost("H");
    host.self = host.StartCoroutine(host.StopsItself());
    // The first frame logs "after-stop" and reaches the second wait, where the routine ends; the
    // other four would show "never" if it had not.
    engine.StepFrames(5);
    EXPECT_EQ(log.Take(), (Calls{"after-stop"}));
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(engine.Routines().IsRunning(host, host.self));
}

TEST_F(RoutineLifetimeTest, StopCoroutineAndStopAllFromOutside) {
    Host& host = MakeHost("H");
    RoutineHandle a = host.StartCoroutine(host.Ticker("a"));
    host.StartCoroutine(host.Ticker("b"));
    host.StartCoroutine(host.Ticker("c"));
    engine.StepFrames(1);
    host.StopCoroutine(a);
    host.StopCoroutine(a);  // twice is harmless
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a@1", "b@1", "c@1", "b@2", "c@2"}));
    // Takes effect at once: the counter is checked before another frame is stepped.
    host.StopAllCoroutines();
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(host.HasRoutines());
    engine.StepFrames(2);
    EXPECT_TRUE(log.Calls().empty());
}

// What happens to an owner's routines: the calls of the next two frames, the frames left.
struct OwnerCase {
    // Also becomes the test's name through the generator below, so it may hold only letters,
    // digits and underscores and must be unique.
    const char* name;
    std::function<void(Host&, GameObject& root)> act;
    Calls calls;
    // 3 means nothing ended: the Ticker, the NestedTicker and its inner Ticker.
    int framesLeft;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RoutineOwnerTest : public RoutineLifetimeTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwnerTest, RoutinesLiveWhileTheirOwnerIsActiveInTheHierarchy) {
    GameObject& root = scene.CreateObject("Root");
    Host& host = MakeHost("H", &root);
    host.StartCoroutine(host.Ticker("t"));
    host.StartCoroutine(host.NestedTicker());
    engine.StepFrames(1);
    // Drops frame 1's calls, so the expected ones start at frame 2.
    log.Clear();
    GetParam().act(host, root);
    engine.StepFrames(2);
    EXPECT_EQ(log.Take(), GetParam().calls);
    EXPECT_EQ(frames, GetParam().framesLeft) << "ended routines free their frames, nested ones included";
}

// Routines resume in the order they were started, so "t" comes before "inner" in each frame.
const Calls kTwoFrames = {"t@2", "inner@2", "t@3", "inner@3"};
const Calls kUntilFrameEnd = {"t@2", "inner@2"};  // destroys wait for the frame's end

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineOwnerTest,
    ::testing::Values(
        OwnerCase{"DisablingTheComponentKeepsThem", [](Host& h, GameObject&) { h.SetEnabled(false); }, kTwoFrames, 3},
        OwnerCase{"DeactivatingTheObjectEndsThem", [](Host& h, GameObject&) { h.GetGameObject().SetActive(false); },
                  {}, 0},
        OwnerCase{"DeactivatingAnAncestorEndsThem", [](Host&, GameObject& root) { root.SetActive(false); }, {}, 0},
        OwnerCase{"ReactivatingDoesNotRestartThem",
                  [](Host& h, GameObject&) {
                      // Switching off ends the routines there and then, so switching back on finds
                      // none to resume.
                      h.GetGameObject().SetActive(false);
                      h.GetGameObject().SetActive(true);
                  },
                  {}, 0},
        OwnerCase{"ReparentingUnderAnInactiveObjectEndsThem",
                  [](Host& h, GameObject& root) {
                      // A separate root that is already inactive. The host's own flag stays on, so
                      // the change of parent alone makes it inactive in the hierarchy.
                      GameObject& off = root.GetScene().CreateObject("Off");
                      off.SetActive(false);
                      h.GetGameObject().SetParent(&off);
                  },
                  {}, 0},
        OwnerCase{"DestroyingTheComponentEndsThem", [](Host& h, GameObject&) { Destroy(h); }, kUntilFrameEnd, 0},
        OwnerCase{"DestroyingTheObjectEndsThem", [](Host&, GameObject& root) { Destroy(root); }, kUntilFrameEnd, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineLifetimeTest, DestroyedObjectStillTicksUntilTheFrameEnds) {
    Host& host = MakeHost("H");
    host.StartCoroutine(host.Ticker("t"));
    Destroy(host.GetGameObject());
    // Destroy was called before the first step, yet frame 1 still ticks; the second step shows
    // that nothing is left.
    engine.StepFrames(2);
    EXPECT_EQ(log.Take(), (Calls{"t@1"}));
    EXPECT_EQ(frames, 0);
}

TEST_F(RoutineLifetimeTest, StartingOnAnInactiveObjectOrADeadComponentDoesNothing) {
    Host& host = MakeHost("H");
    host.GetGameObject().SetActive(false);
    LogCapture capture;
    // The refused start gives an empty handle and a warning with the object's name, and leaves no
    // counted frame behind.
    RoutineHandle h = host.StartCoroutine(host.Ticker("t"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'H'"));
    EXPECT_EQ(frames, 0);

    auto& probe = AddProbe(scene.CreateObject("P"), log, "p");
    // The routine comes from host but is started on the probe, and the component StartCoroutine is
    // called on is the owner. Here that owner is already being destroyed.
    probe.On(Hook::OnDestroy, [&](LifecycleProbe& self) { EXPECT_FALSE(self.StartCoroutine(host.Ticker("late"))); });
    Destroy(probe);
    engine.StepFrames(3);
    EXPECT_EQ(frames, 0);
}

TEST_F(RoutineLifetimeTest, RoutineMayDestroyItsOwnerOutrightWhileRunning) {
    Host& host = MakeHost("H");
    GameObject& obj = host.GetGameObject();
    struct Killer {
        // Static, with everything it needs passed as parameters. Those are copied into the
        // coroutine frame, so the code after DestroyNow does not touch the destroyed owner.
        static Routine Run(Engine* engine, GameObject* obj, int* frames) {
            FrameGuard guard(frames);
            co_await NextFrame{};
            EngineInternals::DestroyNow(*engine, *obj);  // frees the owner while this frame is on the stack
            co_await NextFrame{};
        }
    };
    host.StartCoroutine(Killer::Run(&engine, &obj, &frames));
    host.StartCoroutine(host.Ticker("t"));
    engine.StepFrames(3);
    // Zero covers both routines: the killer, which ended at its second wait, and the Ticker on the
    // same owner.
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(RoutineLifetimeTest, RoutineMayLoadASceneOverItself) {
    Host& host = MakeHost("H");
    struct Loader {
        static Routine Run(Engine* engine, int* frames) {
            FrameGuard guard(frames);
            co_await NextFrame{};
            engine->LoadEmptyScene("Next");
            co_await NextFrame{};
        }
    };
    host.StartCoroutine(Loader::Run(&engine, &frames));
    host.StartCoroutine(host.Ticker("t"));
    engine.StepFrames(3);
    EXPECT_EQ(frames, 0);
    // Asks the engine for the active scene, since the fixture's reference names the one that was
    // replaced.
    EXPECT_EQ(engine.ActiveScene().Name(), "Next");
}

TEST_F(RoutineLifetimeTest, RoutinesStopEachOtherMidPass) {
    Host& a = MakeHost("A");
    Host& b = MakeHost("B");
    struct Stopper {
        static Routine Run(Host* target, CallLog* log) {
            co_await NextFrame{};
            log->Add("stopper");
            target->StopAllCoroutines();
        }
    };
    // Started first so that it resumes first. In frame 1 it stops b's routine before the pass gets
    // there, so not even "b@1" is logged.
    a.StartCoroutine(Stopper::Run(&b, &log));
    b.StartCoroutine(b.Ticker("b"));
    engine.StepFrames(3);
    EXPECT_EQ(log.Take(), (Calls{"stopper"})) << "b sits later in the pass and never resumes";
    EXPECT_EQ(frames, 0);
}

TEST_F(RoutineLifetimeTest, UnloadingAndShuttingDownFreeEverySuspendedFrame) {
    for (int i = 0; i < 4; ++i) {
        Host& h = MakeHost("H" + std::to_string(i));
        h.StartCoroutine(h.Sleeper(100.0f));
        h.StartCoroutine(h.NestedTicker());
    }
    Host& keeper = MakeHost("Keeper");
    keeper.StartCoroutine(keeper.Sleeper(1.0f));
    DontDestroyOnLoad(keeper.GetGameObject());
    engine.StepFrames(2);
    // Each of the four hosts has one Sleeper frame and two NestedTicker frames, which makes 12;
    // the keeper's Sleeper is the 13th.
    EXPECT_EQ(frames, 4 * 3 + 1);
    engine.LoadEmptyScene("Next");
    EXPECT_EQ(frames, 1) << "only the persistent object's routine is left";
    EXPECT_EQ(engine.Routines().RunningCount(), 1u);

    // Declared outside the block because the guards lower it while the inner engine is being
    // destroyed.
    int orphaned = 0;
    {
        Engine other;
        Host& h = other.LoadEmptyScene("Other").CreateObject("H").AddComponent<Host>([&](Host& x) {
            x.log = &log;
            x.frames = &orphaned;
        });
        h.StartCoroutine(h.NestedTicker());
        h.StartCoroutine(h.Sleeper(5.0f));
        other.StepFrames(1);
        EXPECT_EQ(orphaned, 3);
    }
    EXPECT_EQ(orphaned, 0) << "an engine going away frees its routines";
}

// A target switch, a replayed effect: the same routine started over and over in play reuses
// the frame the last one left, whatever the frame's size.
TEST_F(RoutineLifetimeTest, ARoutineStartedAgainReusesTheFrameTheLastOneLeft) {
    Host& host = MakeHost("H");
    // A first run fills the store: the routine ends in frame 1 and its frame is kept, which gives
    // the loop something to reuse.
    host.StartCoroutine(host.OneFrame());
    engine.StepFrames(2);
    const size_t kept = RoutineFrames::Kept();
    ASSERT_GE(kept, 1u);
    for (int i = 0; i < 3; ++i) {
        host.StartCoroutine(host.OneFrame());
        EXPECT_EQ(RoutineFrames::Kept(), kept - 1) << "the new routine took the kept frame";
        host.StartCoroutine(host.BigFrame());
        // Both routines end here, but the count rises by one, not two, because the big frame goes
        // back to the heap.
        engine.StepFrames(2);
        EXPECT_EQ(RoutineFrames::Kept(), kept) << "the ended one gave it back";
    }
    EXPECT_EQ(frames, 0);
    // One run before the loop and three inside it.
    EXPECT_EQ(std::count(log.Calls().begin(), log.Calls().end(), "one"), 4);
    EXPECT_EQ(std::count(log.Calls().begin(), log.Calls().end(), "bbb"), 3);
}

}  // namespace
}  // namespace bulwark
