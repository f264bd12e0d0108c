/*
 * Checks what happens between a call to Destroy and the end of an object: the call only queues,
 * and at the frame's end the hooks run and the object goes. Probes write their hooks to the
 * fixture's CallLog, which tests clear after setup so that they can compare exact call orders. Two
 * parameterized suites vary how far a lifecycle had come and what a hook does during teardown. The
 * last tests cover scene changes and engine shutdown, where teardown does not wait for a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
protected:
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    // Initialized from engine, so it has to be declared after it.
    Scene& scene = engine.LoadEmptyScene("Destroy");

    // Root(r) > Child(c), started.
    GameObject& MakePair() {
        GameObject& root = scene.CreateObject("Root");
        AddProbe(root, log, "r");
        AddProbe(scene.CreateObject("Child", &root), log, "c");
        // One frame gets Start and the first updates over with; after the clear, the log holds
        // only what the test itself causes.
        engine.StepFrames(1);
        log.Clear();
        return root;
    }
};

TEST_F(DestroyTest, ObjectStaysUntilFrameEndThenDisablesAndDestroysItsTree) {
    GameObject& root = MakePair();
    // The watches can still be asked once the objects are gone, when root and its child may no
    // longer be touched.
    LifeWatch rootLife = root.Life();
    LifeWatch childLife = root.Child(0).Life();
    Destroy(root);
    EXPECT_TRUE(root.IsDestroyQueued());
    EXPECT_EQ(scene.Find("Root/Child"), &root.Child(0)) << "still there until the frame ends";
    EXPECT_NE(root.GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_TRUE(log.Calls().empty());
    engine.StepFrames(1);
    // The doomed objects still take part in the whole frame. Then OnDisable runs through the tree,
    // parent first, before the first OnDestroy.
    EXPECT_EQ(log.Take(), (Calls{"r.FixedUpdate", "c.FixedUpdate", "r.Update", "c.Update", "r.LateUpdate",
                                 "c.LateUpdate", "r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(rootLife.IsAlive());
    EXPECT_FALSE(childLife.IsAlive());
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(DestroyTest, DestroyingTwiceRunsTheHooksOnce) {
    GameObject& root = MakePair();
    // Queues the root twice, and then a child and a component that would go with it anyway; the
    // overlap must not repeat a hook.
    Destroy(root);
    Destroy(root);
    Destroy(root.Child(0));
    Destroy(*root.GetComponent<LifecycleProbe>());
    engine.StepFrames(1);
    Calls calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDisable"), 1);
}

TEST_F(DestroyTest, ComponentDestroyLeavesItsObject) {
    GameObject& obj = scene.CreateObject("A");
    auto& first = AddProbe(obj, log, "a");
    AddProbe(obj, log, "b");
    engine.StepFrames(1);
    log.Clear();
    Destroy(first);
    // GetComponent gives the first match, which is still the queued probe until the frame ends.
    EXPECT_EQ(obj.GetComponent<LifecycleProbe>(), &first);
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                 "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    // With the first probe gone, the same call now finds the second, which got no teardown hook.
    ASSERT_NE(obj.GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_EQ(obj.GetComponent<LifecycleProbe>()->label, "b");
    EXPECT_EQ(obj.ComponentCount(), 1u);
}

// Which hooks an object gets when destroyed, by how far its lifecycle had come.
struct NeverAwokenCase {
    const char* name;
    std::function<void(GameObject&)> prepare;
    Calls expected;
};

class DestroyStateTest : public DestroyTest, public ::testing::WithParamInterface<NeverAwokenCase> {};

TEST_P(DestroyStateTest, OnlyHooksThatMatchTheLifecycleRun) {
    GameObject& obj = scene.CreateObject("A");
    // Deactivated before the probe is added, so that Awake does not run until a case's prepare
    // step activates the object.
    obj.SetActive(false);
    AddProbe(obj, log, "a");
    GetParam().prepare(obj);
    // Removes the hooks that prepare itself caused; what remains is the effect of Destroy.
    log.Clear();
    Destroy(obj);
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), GetParam().expected);
}

// An object that was never awoken gets no hook at all, not even OnDestroy. One that was awoken
// gets OnDestroy, but OnDisable is left out unless it is enabled and active at that moment.
INSTANTIATE_TEST_SUITE_P(
    Destroy, DestroyStateTest,
    ::testing::Values(NeverAwokenCase{"NeverActive", [](GameObject&) {}, {}},
                      NeverAwokenCase{"AwokenThenDeactivated",
                                      [](GameObject& o) {
                                          // These two calls already produce the OnEnable and its
                                          // OnDisable, so Destroy must not send a second
                                          // OnDisable.
                                          o.SetActive(true);
                                          o.SetActive(false);
                                      },
                                      {"a.OnDestroy"}},
                      NeverAwokenCase{"AwokenButDisabled",
                                      [](GameObject& o) {
                                          // Disabled before activation: Awake runs but OnEnable
                                          // does not, so there is no OnDisable to match it.
                                          o.GetComponent<LifecycleProbe>()->SetEnabled(false);
                                          o.SetActive(true);
                                      },
                                      {"a.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What an OnDestroy (or OnDisable) does while its object is torn down.
struct TeardownCase {
    const char* name;
    Hook hook;
    std::function<void(LifecycleProbe& self, CallLog& log)> act;
    Calls expected;  // from the frame end on
    // Root objects left in the scene after the frame in which the object is destroyed.
    size_t rootsAfter;
};

class TeardownTest : public DestroyTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownTest, HooksMayChangeTheSceneWhileObjectsAreTornDown) {
    const TeardownCase& c = GetParam();
    GameObject& obj = scene.CreateObject("A");
    auto& a = AddProbe(obj, log, "a");
    AddProbe(obj, log, "b");
    engine.StepFrames(1);
    bool done = false;
    // Only the first probe gets the action. The exchange returns the old flag, so the action runs
    // on the first call and is skipped on later ones.
    a.On(c.hook, [&](LifecycleProbe& self) {
        if (!std::exchange(done, true)) c.act(self, log);
    });
    log.Clear();
    Destroy(obj);
    engine.StepFrames(1);
    Calls calls = log.Take();
    // FixedUpdate, Update and LateUpdate all end in "Update", so this one test drops them and
    // leaves the lifecycle hooks.
    std::erase_if(calls, [](const std::string& call) { return call.ends_with("Update"); });
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(scene.RootCount(), c.rootsAfter);
    engine.StepFrames(1);  // nothing is left half-destroyed
}

// What a hook adds to the dying object, a component or a child, goes with it and never logs a
// "late" hook. An object made at the root is awoken on the spot, between a.OnDestroy and
// b.OnDestroy, and survives, hence the one root left.
INSTANTIATE_TEST_SUITE_P(
    Destroy, TeardownTest,
    ::testing::Values(
        TeardownCase{"DestroyDoomedSibling", Hook::OnDestroy,
                     [](LifecycleProbe& self, CallLog&) {
                         // The sibling is already going with its object, so b.OnDestroy must still
                         // appear just once.
                         for (LifecycleProbe* p : self.GetGameObject().GetComponents<LifecycleProbe>())
                             if (p != &self) Destroy(*p);
                     },
                     {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}, 0},
        TeardownCase{"AddComponentToDyingObject", Hook::OnDestroy,
                     [](LifecycleProbe& self, CallLog& log) { AddProbe(self.GetGameObject(), log, "late"); },
                     {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}, 0},
        TeardownCase{"CreateChildOfDyingObject", Hook::OnDestroy,
                     [](LifecycleProbe& self, CallLog& log) {
                         AddProbe(self.GetScene().CreateObject("Late", &self.GetGameObject()), log, "late");
                     },
                     {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}, 0},
        TeardownCase{"SpawnSurvivorAtRoot", Hook::OnDestroy,
                     [](LifecycleProbe& self, CallLog& log) { AddProbe(self.GetScene().CreateObject("S"), log, "s"); },
                     {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "s.Awake", "s.OnEnable", "b.OnDestroy"}, 1},
        TeardownCase{"DestroyAnotherObjectInTheSameFrameEnd", Hook::OnDisable,
                     [](LifecycleProbe& self, CallLog& log) {
                         // Created inside a's OnDisable, so its Awake and OnEnable come before
                         // b.OnDisable. It is queued while the frame's end is already at work, yet
                         // goes in that same frame's end, after A is finished.
                         GameObject& other = self.GetScene().CreateObject("Other");
                         AddProbe(other, log, "o");
                         Destroy(other);
                     },
                     {"a.OnDisable", "o.Awake", "o.OnEnable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy",
                      "o.OnDisable", "o.OnDestroy"},
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestroyTest, LoadingASceneTearsDownTheOldOneAndKeepsDontDestroyOnLoad) {
    GameObject& doomed = MakePair();
    GameObject& keeper = scene.CreateObject("Keeper");
    AddProbe(scene.CreateObject("KeeperChild", &keeper), log, "k");
    DontDestroyOnLoad(keeper);
    Destroy(doomed);  // queued when the scene goes: must not run twice or touch freed objects
    log.Clear();
    Scene& next = engine.LoadEmptyScene("Next");
    // The load tears the old scene down at once, without a frame, and the kept probe gets no call.
    EXPECT_EQ(log.Take(), (Calls{"r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(&engine.ActiveScene(), &next);
    EXPECT_EQ(&keeper.GetScene(), &engine.PersistentScene());
    EXPECT_EQ(&keeper.Child(0).GetScene(), &engine.PersistentScene());
    engine.StepFrames(1);
    // The kept child was made after the last frame, so its Start was still due and must survive
    // the move. No hook of the destroyed pair shows up again from the queue.
    EXPECT_EQ(log.Take(), (Calls{"k.Start", "k.FixedUpdate", "k.Update", "k.LateUpdate"}));
}

TEST_F(DestroyTest, DontDestroyOnLoadOfAChildKeepsItsWholeRoot) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& child = scene.CreateObject("Child", &root);
    // Called on the child, but the whole tree moves from its root, so the parent link and the path
    // "Root/Child" stay valid.
    DontDestroyOnLoad(child);
    engine.LoadEmptyScene("Next");
    EXPECT_TRUE(root.IsAlive());
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(engine.PersistentScene().Find("Root/Child"), &child);
}

TEST_F(DestroyTest, EngineShutdownWithQueuedDestroysIsClean) {
    // Created with new so that it can be shut down in the middle of the test, while the fixture's
    // engine and log live on.
    auto* other = new Engine();
    Scene& s = other->LoadEmptyScene("Other");
    GameObject& obj = s.CreateObject("A");
    AddProbe(obj, log, "a");
    Destroy(obj);
    Destroy(*obj.GetComponent<LifecycleProbe>());
    log.Clear();
    delete other;
    // Shutdown runs the hooks of queued objects without a frame, and once only, though both the
    // object and its component were queued.
    EXPECT_EQ(log.Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
    // With the second engine gone, the fixture's engine must be the current one.
    EXPECT_EQ(&Engine::Current(), &engine);
}

}  // namespace
}  // namespace bulwark
