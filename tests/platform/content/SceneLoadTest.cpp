/*
 * Writes small scene files, loads them through the engine and checks the order of hooks, the
 * resolving of "@" references and the change from one scene to the next. Build sets the list of
 * scene names, and Load and LoadFails take an index into that list. The probes append to one
 * shared ProbeLog, so tests clear it after their setup to see only the calls of the step they
 * examine.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/SceneManager.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {
namespace {

using Log = std::vector<std::string>;

class SceneLoadTest : public ContentTest {};

TEST_F(SceneLoadTest, InstallersAndInjectionComeFirstThenAwakeOfActiveObjectsThenStartOnFirstFrame) {
    Build({"Level"});
    Write("scenes/Level.json", R"({"objects": [
        {"name": "A", "components": [{"type": "LifeProbe", "tag": "A1"}, {"type": "LifeProbe", "tag": "A2"}],
         "children": [{"name": "Sleeper", "active": false, "components": [{"type": "LifeProbe", "tag": "S"}]}]},
        {"name": "Services", "components": [{"type": "ProbeInstaller"}]},
        {"name": "B", "components": [{"type": "LifeProbe", "tag": "B"}]}
    ]})");
    Load(0);
    // The installer runs first although its object comes after A in the file. Injection reaches
    // the inactive Sleeper too, but its Awake waits. Awake and OnEnable run as a pair for each
    // component, not as two passes over the scene.
    EXPECT_EQ(ProbeLog(), (Log{"Install", "A1.Inject", "A2.Inject", "S.Inject", "B.Inject", "A1.Awake", "A1.OnEnable",
                               "A2.Awake", "A2.OnEnable", "B.Awake", "B.OnEnable"}));
    auto* b = engine.ActiveScene().Find("B")->GetComponent<LifeProbe>();
    // Shows that injection delivered a service, not merely that the Inject hook ran.
    ASSERT_NE(b->service, nullptr);

    ProbeLog().clear();
    engine.StepFrames(1);
    // Start runs for all three active probes before the first Update of any of them.
    EXPECT_EQ(ProbeLog(), (Log{"A1.Start", "A2.Start", "B.Start", "A1.Update", "A2.Update", "B.Update"}));

    ProbeLog().clear();
    // Activation runs the delayed hooks inside the SetActive call, without a frame, and does not
    // inject a second time.
    engine.ActiveScene().Find("A/Sleeper")->SetActive(true);
    EXPECT_EQ(ProbeLog(), (Log{"S.Awake", "S.OnEnable"}));
}

TEST_F(SceneLoadTest, ReferencesResolveToObjectsAndComponentsOfTheScene) {
    Build({"Level"});
    // A component field may name the component's class after a colon or give just the object's
    // path, in which case a fitting component is taken from that object. Holder refers to objects
    // listed after it, so references cannot be resolved while the objects are still being read.
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Holder", "components": [{"type": "KindsProbe", "target": "@Castle/House1",
            "probe": "@Castle/House1:LifeProbe", "anyComponent": "@Castle/House1",
            "probes": ["@Castle/House1", "@Late"], "record": {"count": 2}, "watched": "@Late"}]},
        {"name": "Castle", "children": [{"name": "House1", "components": [{"type": "LifeProbe", "tag": "H"}]}]},
        {"name": "Late", "components": [{"type": "LifeProbe", "tag": "L"}]}
    ]})");
    Load(0);
    Scene& scene = engine.ActiveScene();
    auto* k = scene.Find("Holder")->GetComponent<KindsProbe>();
    GameObject* house = scene.Find("Castle/House1");
    EXPECT_EQ(k->target, house);
    EXPECT_EQ(k->probe, house->GetComponent<LifeProbe>());
    EXPECT_EQ(k->anyComponent, house->GetComponent<LifeProbe>());
    ASSERT_EQ(k->probes.size(), 2u);
    EXPECT_EQ(k->probes[1], scene.Find("Late")->GetComponent<LifeProbe>());
    EXPECT_EQ(k->watched.Get(), scene.Find("Late")->GetComponent<LifeProbe>());
    // Destroy only queues the object; it goes at the end of the frame, so a frame has to run
    // before the watched reference is checked.
    Destroy(*scene.Find("Late"));
    engine.StepFrames(1);
    EXPECT_EQ(k->watched.Get(), nullptr) << "a watched reference lets go of a destroyed target";
}

TEST_F(SceneLoadTest, ASceneWithAnErrorIsNotLoadedRunsNoHookAndWritesNoPreference) {
    MemoryPrefsStore store;
    engine.SetPrefsStore(&store);
    Build({"Good", "Bad"});
    Write("scenes/Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "LifeProbe", "tag": "K"}]}]})");
    // Early is valid and comes before Broken, so a loader that started objects as it read them
    // would leave traces in the log or in the store.
    Write("scenes/Bad.json", R"({"objects": [
        {"name": "Early", "components": [{"type": "PrefsProbe"}, {"type": "LifeProbe", "tag": "E"}]},
        {"name": "Broken", "components": [{"type": "LifeProbe", "tag": 7}]}
    ]})");
    Load(0);
    // Drops the calls made while loading Good, so that the log covers the failed load alone.
    ProbeLog().clear();
    LoadErrors errors = LoadFails(1);
    EXPECT_TRUE(HasError(errors, {"scenes/Bad.json", "Broken", "LifeProbe.tag", "expected a string, got 7"}))
        << FormatErrors(errors);
    EXPECT_EQ(engine.ActiveScene().Name(), "Good");
    EXPECT_NE(engine.ActiveScene().Find("Keep"), nullptr);
    EXPECT_EQ(ProbeLog(), Log{});  // neither the bad scene's hooks nor the good one's unload
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(SceneLoadTest, LoadReplacesTheSceneAndKeepsDontDestroyOnLoadObjects) {
    Build({"Menu", "Level"});
    Write("scenes/Menu.json", R"({"objects": [{"name": "Gone", "components": [{"type": "LifeProbe", "tag": "G"}]},
                                              {"name": "Kept", "components": [{"type": "LifeProbe", "tag": "P"}]}]})");
    Write("scenes/Level.json", R"({"objects": [{"name": "New"}]})");
    Load(0);
    // Moves Kept to the persistent scene before the load, which is why the log below has no call
    // from probe P.
    DontDestroyOnLoad(*engine.ActiveScene().Find("Kept"));
    ProbeLog().clear();
    Load(1);
    EXPECT_EQ(ProbeLog(), (Log{"G.OnDisable", "G.OnDestroy"}));
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(engine.ActiveScene().Find("Gone"), nullptr);
    ASSERT_EQ(engine.PersistentScene().RootCount(), 1u);
    EXPECT_EQ(engine.PersistentScene().Root(0).Name(), "Kept");
}

// Asks for another scene from inside a frame.
class SceneSwitcher : public Component {
public:
    // The flag limits this to one request. The log entry after it shows that LoadScene returns and
    // the running Update finishes before the scene is replaced.
    void Update() override {
        if (!asked) SceneManager::LoadScene(1);
        asked = true;
        ProbeLog().push_back("switch asked");
    }
    bool asked = false;
};

TEST_F(SceneLoadTest, ALoadAskedForDuringAFrameHappensAtTheFramesEnd) {
    Build({"Menu", "Level"});
    Write("scenes/Menu.json", R"({"objects": [{"name": "M", "components": [{"type": "LifeProbe", "tag": "M"}]}]})");
    Write("scenes/Level.json", R"({"objects": [{"name": "L", "components": [{"type": "LifeProbe", "tag": "L"}]}]})");
    Load(0);
    // Added after the scene was loaded, so it stands behind M's LifeProbe and updates after it.
    engine.ActiveScene().Find("M")->AddComponent<SceneSwitcher>();
    ProbeLog().clear();
    engine.StepFrames(1);
    // The old scene is torn down only after the frame's updates, and then the new one is injected
    // and awoken. There is no L.Start, because Level has not had a frame of its own yet.
    EXPECT_EQ(ProbeLog(), (Log{"M.Start", "M.Update", "switch asked", "M.OnDisable", "M.OnDestroy", "L.Inject",
                               "L.Awake", "L.OnEnable"}));
    EXPECT_EQ(engine.ActiveScene().Name(), "Level");
}

TEST_F(SceneLoadTest, SceneNamesAndCountComeFromTheBuildList) {
    // No scene file is written here: count and index come from the list alone. Three names give
    // the indices 0 to 2, so 3 is the first that must fail, and an unknown name gives -1.
    Build({"Menu", "Level1", "Level2"});
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 3);
    EXPECT_EQ(Library().BuildIndexOf("Level2"), 2);
    EXPECT_EQ(Library().BuildIndexOf("Nope"), -1);
    LoadErrors errors = LoadFails(3);
    EXPECT_TRUE(HasError(errors, {"build.json", "there is no scene 3"})) << FormatErrors(errors);
}

}  // namespace
}  // namespace bulwark
