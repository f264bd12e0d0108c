/*
 * Checks how a new Engine is put together and how several engines keep apart. The first tests
 * compare its systems by phase, then run a frame with PhaseProbe and Stepper writing to one shared
 * CallLog, so the order of the entries is the order of the phases. The later ones cover failed
 * lookups, preferences and the content directory. PlayerPrefs is static and reaches the store of
 * the current engine, so the order in which engines are made, set up and stepped matters here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/routines/Waits.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "support/LifecycleProbe.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

// The addresses are compared, so a phase must hold the very instances Get returns, in the order
// listed.
TEST(EngineSetup, BuiltInSystemsAreMadeWithTheEngineEachInItsPhases) {
    Engine engine;
    auto phase = [&](FramePhase p) { return engine.SystemsIn(p); };
    EXPECT_EQ(phase(FramePhase::Input),
              (std::vector<EngineSystem*>{&engine.Get<InputSystem>(), &engine.Get<EventSystem>()}));
    EXPECT_EQ(phase(FramePhase::Fixed), std::vector<EngineSystem*>{&engine.Get<PhysicsWorld>()});
    EXPECT_EQ(phase(FramePhase::Simulation),
              (std::vector<EngineSystem*>{&engine.Get<NavigationSystem>(), &engine.Get<AnimationSystem>(),
                                          &engine.Get<ParticleSimulation>()}))
        << "agents move before animators read their speeds";
    EXPECT_EQ(phase(FramePhase::Tweens), std::vector<EngineSystem*>{&engine.Get<TweenSystem>()});
    EXPECT_EQ(phase(FramePhase::Camera), std::vector<EngineSystem*>{&engine.Get<CameraSystem>()});
    // No built-in system sits under Update. In the frame test below, a component's Update and its
    // routines are logged between the fixed and simulation entries.
    EXPECT_TRUE(phase(FramePhase::Update).empty());
    EXPECT_EQ(&engine.System<ContentLibrary>(), &engine.Get<ContentLibrary>()) << "System finds the installed one";
}

// Notes every phase it runs in, to show the frame's order together with a component's hooks.
class PhaseProbe : public EngineSystem {
public:
    explicit PhaseProbe(Engine&) {}
    // Must be set before the first frame, since the hooks use it without a null check. Install
    // passes only the engine to the constructor, so the test sets it through the returned
    // reference.
    CallLog* log = nullptr;
    void BeginFrame() override { log->Add("input"); }
    void FixedStep(float) override { log->Add("fixed"); }
    void FrameUpdate(float) override { log->Add("simulation"); }
    void TweenUpdate(float, float) override { log->Add("tweens"); }
    void CameraUpdate(float, float) override { log->Add("camera"); }
    // EndFrame is the hook that places a system in the Render phase, as the SystemsIn check below
    // shows.
    void EndFrame() override { log->Add("render"); }
};

// Fills the gaps between the systems' entries: a component's Update, its routines and its
// LateUpdate.
class Stepper : public Component {
public:
    CallLog* log = nullptr;
    void Update() override { log->Add("update"); }
    void LateUpdate() override { log->Add("late"); }
    // Waits before it logs, so starting it writes nothing. The loop has no end and gives one entry
    // for each frame that resumes it.
    Routine Ticks() {
        for (;;) {
            co_await NextFrame{};
            log->Add("routines");
        }
    }
};

TEST(EngineSetup, AFrameRunsItsPhasesInTheTablesOrder) {
    CallLog log;
    Engine engine;
    engine.Install<PhaseProbe>().log = &log;
    EXPECT_EQ(engine.SystemsIn(FramePhase::Render), std::vector<EngineSystem*>{&engine.Get<PhaseProbe>()});
    Stepper& s = engine.LoadEmptyScene("Phases").CreateObject("S").AddComponent<Stepper>([&](Stepper& c) { c.log = &log; });
    s.StartCoroutine(s.Ticks());
    engine.StepFrames(2);  // the second frame holds the first fixed step
    // Leaves just the third frame to compare. Three frames of 1/60 s make 0.05 s, which passes the
    // second 0.02 s step at 0.04 s, so one "fixed" entry is due.
    log.Clear();
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"input", "fixed", "update", "routines", "simulation", "tweens", "camera", "late",
                                 "render"}));
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process prints to stderr, so this engine outlives the three checks.
TEST(EngineSetupDeathTest, AMissingSystemOrServiceIsAProgrammingError) {
    Engine engine;
    EXPECT_DEATH(engine.Get<PhaseProbe>(), "the engine has no system");
    EXPECT_DEATH(engine.Services().Get<MemoryPrefsStore>(), "the engine has no");
    // The engine already made an InputSystem for itself, so this single call is the second
    // install.
    EXPECT_DEATH(engine.Install<InputSystem>(), "installed twice");
}

TEST(EngineSetup, EachEngineHasItsOwnPreferences) {
    // Declared before the engines, so the stores are destroyed after the engines that point to
    // them.
    MemoryPrefsStore a, b;
    Engine first;
    first.SetPrefsStore(&a);
    Engine second;
    EXPECT_EQ(PlayerPrefs::Store(), nullptr) << "the newest engine is current and has no store of its own";
    second.SetPrefsStore(&b);
    // Goes to the second engine's store, as the newer engine is current; the first engine's store
    // must stay without the key.
    PlayerPrefs::SetInt("wallet", 7);
    EXPECT_FALSE(a.HasKey("wallet"));
    EXPECT_EQ(b.GetInt("wallet", 0), 7);
    // While the first engine ticks, its frame reaches its own store.
    struct Writer : Component {
        // The same static call as above, now made inside a frame of the older engine, which must
        // lead it to store a.
        void Update() override { PlayerPrefs::SetInt("wallet", 3); }
    };
    first.LoadEmptyScene("First").CreateObject("W").AddComponent<Writer>();
    first.StepFrames(1);
    EXPECT_EQ(a.GetInt("wallet", 0), 3);
    EXPECT_EQ(b.GetInt("wallet", 0), 7);
}

TEST(EngineSetup, AnEngineOwnsTheStoreItOpensFromADataDirectory) {
    TempDir data;
    {
        // This engine ends with the block, so the value read below can come only from what was
        // left in the directory.
        Engine engine;
        std::string error;
        ASSERT_TRUE(engine.OpenPreferences(data.Path().string(), error)) << error;
        PlayerPrefs::SetInt("waves_passed", 4);
    }
    Engine again;
    std::string error;
    ASSERT_TRUE(again.OpenPreferences(data.Path().string(), error)) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("waves_passed"), 4);

    // The temporary stream closes at the end of this statement, so the file is on disk before its
    // path is tried as a directory.
    std::ofstream(data.Path() / "file") << "not a folder";
    Engine refused;
    // On failure the call returns false, fills in the error and leaves the engine with no store.
    EXPECT_FALSE(refused.OpenPreferences((data.Path() / "file").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(refused.GetPrefsStore(), nullptr);
}

TEST(EngineSetup, AnEngineReadsNoContentUnlessAsked) {
    // The directory is shared by the whole process, so it is kept here to be put back for later
    // tests.
    const std::filesystem::path suiteDefault = EngineContentDirectory();
    SetEngineContentDirectory({});
    {
        // Made after the directory is emptied, so its library starts without one and loading scene
        // 0 fails with an error entry.
        Engine engine;
        EXPECT_FALSE(engine.Get<ContentLibrary>().HasDirectory());
        LoadErrors errors;
        EXPECT_FALSE(SceneManager::LoadSceneNow(engine, 0, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].ToString().find("no content folder"), std::string::npos) << FormatErrors(errors);
    }
    SetEngineContentDirectory(suiteDefault);
}

}  // namespace
}  // namespace bulwark
