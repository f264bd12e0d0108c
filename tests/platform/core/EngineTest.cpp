/*
 * Covers the engine as a whole: systems that join while a frame is running, which engine is
 * current when several live, scene changes asked for in mid-frame, and application messages. The
 * system tests use three small systems that write to one CallLog, with priorities that set their
 * order within a phase. The clock test steps two engines in turn, since static calls such as Time
 * must follow the engine whose frame is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

// Systems that note their phases; Early asks for Late in the middle of a frame.
class LateSystem : public EngineSystem {
public:
    explicit LateSystem(Engine&) {}
    // Lower numbers run first: Late at 10 goes before Early at 20 and Observer at 30, although
    // Late is made last.
    int Priority() const override { return 10; }
    CallLog* log = nullptr;
    void FixedStep(float) override { log->Add("late.fixed"); }
    void FrameUpdate(float) override { log->Add("late.frame"); }
};

class EarlySystem : public EngineSystem {
public:
    explicit EarlySystem(Engine& engine) : engine_(engine) {}
    int Priority() const override { return 20; }
    CallLog* log = nullptr;
    void FixedStep(float) override { log->Add("early.fixed"); }
    void FrameUpdate(float) override {
        log->Add("early.frame");
        // Late is made once, in the first frame; from then on this returns early.
        if (engine_.FindSystem<LateSystem>()) return;
        engine_.System<LateSystem>().log = log;  // made while the systems are walked
        // Further requests must return the system already made. A second one would have a null log
        // and fail in its first hook.
        for (int i = 0; i < 20; ++i) engine_.System<LateSystem>();
    }

private:
    Engine& engine_;
};

// Comes after Early in the walk, so its entry shows that the walk went on properly after the list
// of systems changed.
class ObserverSystem : public EngineSystem {
public:
    explicit ObserverSystem(Engine&) {}
    int Priority() const override { return 30; }
    CallLog* log = nullptr;
    void FrameUpdate(float) override { log->Add("observer.frame"); }
};

TEST(EngineSystems, SystemsMadeMidFrameJoinFromTheNextPhaseInPriorityOrder) {
    CallLog log;
    Engine engine;
    engine.System<EarlySystem>().log = &log;
    engine.System<ObserverSystem>().log = &log;  // walked after Early makes Late
    engine.StepFrames(1);
    // Late is missing from the frame that made it: its place in the order lies before Early, which
    // the walk had already reached.
    EXPECT_EQ(log.Take(), (Calls{"early.frame", "observer.frame"}));
    engine.StepFrames(1);  // frame 2 holds a fixed step
    EXPECT_EQ(log.Take(), (Calls{"late.fixed", "early.fixed", "late.frame", "early.frame", "observer.frame"}));
}

TEST(EngineCurrent, TheNewestEngineIsCurrentAndEnginesMayEndInAnyOrder) {
    // Held by pointers so the engines can be ended out of order, which plain locals would not
    // allow.
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), second.get());
    first.reset();
    EXPECT_EQ(&Engine::Current(), second.get());
    auto third = std::make_unique<Engine>();
    // Ending the newest engine makes the newest one still alive current again, here the second.
    third.reset();
    EXPECT_EQ(&Engine::Current(), second.get());
    second.reset();
    // Asked through CurrentOrNull, because no engine is left for Current to refer to.
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

class Clocked : public Component {
public:
    std::vector<float> seen;
    void Update() override { seen.push_back(Time::TimeSinceStart()); }
    Routine WaitASecond(std::vector<std::uint64_t>* frames) {
        co_await WaitForSeconds{1.0f};
        frames->push_back(Time::FrameCount());
    }
};

// The wait starts at the older engine's frame 30 and needs 60 frames of 1/60 s, so it ends in
// frame 90. The 61 frames stepped bring that engine to frame 91, hence 91/60 s in the last Update.
// The newer engine's 5 frames count for neither, though it was current when the routine started.
TEST(EngineCurrent, AnOlderEngineTicksOnItsOwnClockWhileANewerOneLives) {
    Engine older;
    Clocked& c = older.LoadEmptyScene("Old").CreateObject("C").AddComponent<Clocked>();
    older.StepFrames(30);
    Engine newer;
    newer.StepFrames(5);
    std::vector<std::uint64_t> frames;
    c.StartCoroutine(c.WaitASecond(&frames));  // its wait is timed on its own engine's clock
    older.StepFrames(61);
    EXPECT_NEAR(c.seen.back(), 91.0f / 60, 1e-5f) << "static Time inside the older engine's frame";
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{90}));
}

TEST(EngineScenes, SceneChangesRequestedInAFrameWaitForItsEnd) {
    CallLog log;
    Engine engine;
    Scene& first = engine.LoadEmptyScene("First");
    auto& probe = AddProbe(first.CreateObject("P"), log, "p");
    bool asked = false;
    probe.On(Hook::Update, [&](LifecycleProbe&) {
        // The exchange returns the old flag, so the request is made on the first Update alone.
        if (std::exchange(asked, true)) return;
        engine.RequestSceneChange([&] { engine.LoadEmptyScene("Second"); });
        log.Add("asked");
    });
    log.Clear();
    // The old scene is taken down after LateUpdate, so the probe finishes its frame before
    // OnDisable and OnDestroy.
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"p.Start", "p.Update", "asked", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(engine.ActiveScene().Name(), "Second");
    engine.RequestSceneChange([&] { engine.LoadEmptyScene("Third", 3); });  // between frames: at once
    EXPECT_EQ(engine.ActiveScene().Name(), "Third");
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 3);
}

TEST(EngineMessages, PauseAndQuitReachEveryLiveComponentOfBothScenes) {
    struct Listener : Component {
        // Set in the callback of AddComponent, as the message hooks use it without a null check.
        std::vector<std::string>* seen = nullptr;
        void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen->push_back("quit"); }
    };
    // Declared before the engine, so it outlives the components that point to it.
    std::vector<std::string> seen;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("S");
    auto add = [&](GameObject& o) { return &o.AddComponent<Listener>([&](Listener& l) { l.seen = &seen; }); };
    add(scene.CreateObject("A"));
    GameObject& kept = scene.CreateObject("Kept");
    add(kept);
    // Sets Kept apart from the scene's other objects, so the messages have to reach it as well as
    // A.
    DontDestroyOnLoad(kept);
    add(scene.CreateObject("Off"))->GetGameObject().SetActive(false);
    add(scene.CreateObject("Disabled"))->SetEnabled(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    // Of four listeners two answer, A and Kept, which gives two entries a message. The one on the
    // inactive object and the disabled one are passed over.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "pause", "resume", "resume", "quit", "quit"}));
}

}  // namespace
}  // namespace bulwark
