/*
 * Pins down the order of component hooks: on adding, activating, reparenting, building a scene,
 * and when a hook itself changes the scene during a frame. Probes write their names and hooks to
 * one CallLog, and Take returns the entries and empties it, so each check covers what happened
 * since the last one. Frames are 1/60 s and fixed steps 0.02 s unless a test says otherwise, so
 * the first frame has no fixed step and the next three have one each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Lifecycle");
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectAwakesAtOnceAndStartsNextFrame) {
    GameObject& obj = scene.CreateObject("A");
    AddProbe(obj, log, "a");
    // Start is not among these entries: it waits for the next frame's start pass, while Awake and
    // OnEnable run inside the call that adds the probe.
    EXPECT_EQ(log.Take(), (Calls{"a.Awake", "a.OnEnable"}));
    engine.StepFrames(1);  // 1/60 s: no fixed step yet
    EXPECT_EQ(log.Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.StepFrames(1);  // 2/60 s: the first 0.02 s fixed step
    EXPECT_EQ(log.Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledUntilSwitchedOn) {
    GameObject& obj = scene.CreateObject("A");
    // The callback runs before Awake, so the component is already off when it is added. Awake
    // depends on the object being active, OnEnable also on the component being enabled.
    auto& p = AddProbe(obj, log, "a", [](LifecycleProbe& pr) { pr.SetEnabled(false); });
    EXPECT_EQ(log.Take(), (Calls{"a.Awake"}));
    engine.StepFrames(2);
    // Start is held back too while the component is off; it comes in the first frame after it is
    // switched on.
    EXPECT_TRUE(log.Calls().empty());
    p.SetEnabled(true);
    EXPECT_EQ(log.Take(), (Calls{"a.OnEnable"}));
    engine.StepFrames(1);  // frame 3 holds a fixed step
    EXPECT_EQ(log.Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    p.SetEnabled(false);
    p.SetEnabled(true);
    // Switching off and on again repeats OnEnable but not Start, which runs once in a component's
    // life.
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Root(r1, r2) > Child(c1) > Grand(g1), plus Off(o1) under Root, inactive itself.
struct Tree {
    // Plain pointers to objects made in the scene; the tree does not own them and must not be used
    // after they are destroyed.
    GameObject* root;
    GameObject* child;
    GameObject* grand;
    GameObject* off;
};

Tree BuildInactiveTree(Scene& scene, CallLog& log) {
    Tree t;
    t.root = &scene.CreateObject("Root");
    // Switched off before a probe is added, so building the tree logs nothing and the first
    // activation is left to the test.
    t.root->SetActive(false);
    AddProbe(*t.root, log, "r1");
    AddProbe(*t.root, log, "r2");
    t.child = &scene.CreateObject("Child", t.root);
    AddProbe(*t.child, log, "c1");
    t.grand = &scene.CreateObject("Grand", t.child);
    AddProbe(*t.grand, log, "g1");
    t.off = &scene.CreateObject("Off", t.root);
    // Off has its own flag cleared as well, so it stays asleep when Root is switched on.
    t.off->SetActive(false);
    AddProbe(*t.off, log, "o1");
    return t;
}

TEST_F(LifecycleTest, InactiveObjectsAreAwokenOnFirstActivationParentFirst) {
    Tree t = BuildInactiveTree(scene, log);
    engine.StepFrames(3);
    EXPECT_TRUE(log.Calls().empty()) << "nothing runs on an inactive tree";

    t.root->SetActive(true);
    // Awake and OnEnable run as a pair for each component before the next one is taken, so r1 is
    // enabled before r2 awakes. A parent's components come before its children's.
    EXPECT_EQ(log.Take(), (Calls{"r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable", "c1.Awake", "c1.OnEnable",
                                 "g1.Awake", "g1.OnEnable"}));
    EXPECT_FALSE(t.off->ActiveInHierarchy());

    t.root->SetActive(false);
    // Deactivation goes in the same order as activation, parent first and not from the leaves up.
    EXPECT_EQ(log.Take(), (Calls{"r1.OnDisable", "r2.OnDisable", "c1.OnDisable", "g1.OnDisable"}));
    EXPECT_FALSE(t.grand->ActiveInHierarchy());
    // Switching Root off leaves Grand's own flag alone, which is why the next activation brings it
    // back unasked.
    EXPECT_TRUE(t.grand->ActiveSelf());

    t.root->SetActive(true);  // no second Awake
    EXPECT_EQ(log.Take(), (Calls{"r1.OnEnable", "r2.OnEnable", "c1.OnEnable", "g1.OnEnable"}));
    engine.StepFrames(1);  // frame 4 holds a fixed step
    // A pass finishes for the whole list before the next begins: four Starts, then four
    // FixedUpdates, and so on.
    EXPECT_EQ(log.Take(), (Calls{"r1.Start", "r2.Start", "c1.Start", "g1.Start", "r1.FixedUpdate", "r2.FixedUpdate",
                                 "c1.FixedUpdate", "g1.FixedUpdate", "r1.Update", "r2.Update", "c1.Update",
                                 "g1.Update", "r1.LateUpdate", "r2.LateUpdate", "c1.LateUpdate", "g1.LateUpdate"}));
}

// Every hook of an activation sees the whole tree active: the root's Awake counts its active
// descendants, and a grandchild's OnDisable still finds its parent deactivated with it.
TEST_F(LifecycleTest, ActivationHooksSeeTheWholeTreeInItsNewState) {
    Tree t = BuildInactiveTree(scene, log);
    std::vector<size_t> seen;
    // GetComponent returns the first probe on Root, r1, so the count is taken in the first hook of
    // the activation. The lookup leaves out inactive objects, so o1 is not counted.
    t.root->GetComponent<LifecycleProbe>()->On(Hook::Awake, [&](LifecycleProbe& self) {
        seen.push_back(self.GetGameObject().GetComponentsInChildren<LifecycleProbe>().size());
    });
    // Starts as true so that the test fails if the hook does not run at all.
    bool parentActiveAtGrandDisable = true;
    t.grand->GetComponent<LifecycleProbe>()->On(Hook::OnDisable, [&](LifecycleProbe& self) {
        parentActiveAtGrandDisable = self.GetGameObject().Parent()->ActiveInHierarchy();
    });
    t.root->SetActive(true);
    EXPECT_EQ(seen, std::vector<size_t>{4}) << "r1, r2, c1 and g1 are active when r1 awakes";
    t.root->SetActive(false);
    EXPECT_FALSE(parentActiveAtGrandDisable);
}

// What counts is activity through the whole chain of parents. Moving Grand changes that without a
// SetActive call, and the hooks run inside SetParent.
TEST_F(LifecycleTest, ReparentingChangesEffectiveActivity) {
    Tree t = BuildInactiveTree(scene, log);
    GameObject& outside = scene.CreateObject("Outside");
    t.grand->SetParent(&outside);  // leaves the inactive tree: awoken now
    EXPECT_EQ(log.Take(), (Calls{"g1.Awake", "g1.OnEnable"}));
    t.grand->SetParent(t.child);  // back under an inactive parent
    EXPECT_EQ(log.Take(), (Calls{"g1.OnDisable"}));
}

TEST_F(LifecycleTest, SceneBuildAwakesEveryActiveObjectBeforeAnyStart) {
    // From here on hooks are held back, so objects can be created and filled in one by one without
    // an Awake seeing half a scene.
    scene.BeginBuild();
    GameObject& a = scene.CreateObject("A");
    AddProbe(a, log, "a1");
    AddProbe(a, log, "a2");
    GameObject& b = scene.CreateObject("B", &a);
    AddProbe(b, log, "b1");
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    AddProbe(hidden, log, "h1");
    EXPECT_TRUE(log.Calls().empty()) << "no hook runs while the scene is being built";
    // Ends the build and runs the held hooks, parents before children. Hidden is passed over and
    // gets its Awake at its own first activation below.
    scene.EndBuild(false);
    EXPECT_EQ(log.Take(), (Calls{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake", "b1.OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a1.Start", "a2.Start", "b1.Start", "a1.Update", "a2.Update", "b1.Update",
                                 "a1.LateUpdate", "a2.LateUpdate", "b1.LateUpdate"}));
    hidden.SetActive(true);
    EXPECT_EQ(log.Take(), (Calls{"h1.Awake", "h1.OnEnable"}));
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedUpdateToo) {
    // One frame of 0.05 s passes the steps at 0.02 and 0.04 s. Start has to come before both of
    // them, not merely before Update.
    Engine coarse(EngineOptions{.frameStep = 0.05f});  // two fixed steps in the first frame
    Scene& s = coarse.LoadEmptyScene("Coarse");
    AddProbe(s.CreateObject("A"), log, "a");
    // Drops the Awake and OnEnable entries, which came from adding the probe.
    log.Clear();
    coarse.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// What one probe does to the scene from inside a hook, and the calls expected in that frame and
// the next. "a" sits first in every list, "b" after it on another object.
struct MidFrameCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    Hook hook;
    // Called once, from inside the chosen hook of a, after that hook has been logged.
    std::function<void(LifecycleProbe& a, LifecycleProbe& b, CallLog& log)> act;
    Calls sameFrame;
    Calls nextFrame;
};

class MidFrameTest : public LifecycleTest, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameTest, CallbacksMayChangeTheSceneWhileItIsWalked) {
    const MidFrameCase& c = GetParam();
    GameObject& oa = scene.CreateObject("A");
    GameObject& ob = scene.CreateObject("B");
    auto& a = AddProbe(oa, log, "a");
    auto& b = AddProbe(ob, log, "b");
    // Gets Awake, OnEnable and Start out of the way, so that the frames compared hold nothing but
    // the regular passes and what the case causes.
    engine.StepFrames(2);  // both started, fixed steps running
    log.Clear();
    bool done = false;
    a.On(c.hook, [&](LifecycleProbe& self) {
        // Acts the first time alone, so the next frame shows the settled state and not a second
        // change.
        if (std::exchange(done, true)) return;
        c.act(self, b, log);
    });
    engine.StepFrames(1);  // frame 3: a fixed step
    EXPECT_EQ(log.Take(), c.sameFrame);
    engine.StepFrames(1);  // frame 4: a fixed step
    EXPECT_EQ(log.Take(), c.nextFrame);
}

// A frame of two started probes with one fixed step and nothing changed, for cases whose effect is
// over by the next frame.
const Calls kPlainFrame = {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};

// The cases turn on when a change takes effect. Switching b off counts at once, so it misses the
// rest of the pass that is running. Destroy waits until after LateUpdate, so b still gets its
// Update. A component added in mid-pass has Awake and OnEnable at once but is not visited by that
// pass. The passes follow the order of registration, not of the hierarchy: a probe added to A
// during the frame still comes after b.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, MidFrameTest,
    ::testing::Values(
        MidFrameCase{"DeactivateLaterObject", Hook::Update,
                     [](LifecycleProbe&, LifecycleProbe& b, CallLog&) { b.GetGameObject().SetActive(false); },
                     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"},
                     {"a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        MidFrameCase{"DisableLaterComponent", Hook::FixedUpdate,
                     [](LifecycleProbe&, LifecycleProbe& b, CallLog&) { b.SetEnabled(false); },
                     {"a.FixedUpdate", "b.OnDisable", "a.Update", "a.LateUpdate"},
                     {"a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        MidFrameCase{"DestroyLaterObjectIsDeferredToFrameEnd", Hook::Update,
                     [](LifecycleProbe&, LifecycleProbe& b, CallLog&) { Destroy(b.GetGameObject()); },
                     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                      "b.OnDisable", "b.OnDestroy"},
                     {"a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        MidFrameCase{"DestroyOwnComponent", Hook::LateUpdate,
                     [](LifecycleProbe& a, LifecycleProbe&, CallLog&) { Destroy(a); },
                     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                      "a.OnDisable", "a.OnDestroy"},
                     {"b.FixedUpdate", "b.Update", "b.LateUpdate"}},
        MidFrameCase{"AddComponentStartsNextFrame", Hook::Update,
                     [](LifecycleProbe& a, LifecycleProbe&, CallLog& log) { AddProbe(a.GetGameObject(), log, "n"); },
                     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "n.Awake", "n.OnEnable", "b.Update", "a.LateUpdate",
                      "b.LateUpdate"},
                     {"n.Start", "a.FixedUpdate", "b.FixedUpdate", "n.FixedUpdate", "a.Update", "b.Update", "n.Update",
                      "a.LateUpdate", "b.LateUpdate", "n.LateUpdate"}},
        MidFrameCase{"CreateObjectInFixedUpdateStartsBeforeUpdate", Hook::FixedUpdate,
                     [](LifecycleProbe& a, LifecycleProbe&, CallLog& log) {
                         // Made during the fixed pass, n misses that FixedUpdate, but another
                         // start pass runs before Update, so it has its Start and its first Update
                         // in the same frame. Added during Update, it would wait for the next
                         // frame, as in the case above.
                         AddProbe(a.GetScene().CreateObject("N"), log, "n");
                     },
                     {"a.FixedUpdate", "n.Awake", "n.OnEnable", "b.FixedUpdate", "n.Start", "a.Update", "b.Update",
                      "n.Update", "a.LateUpdate", "b.LateUpdate", "n.LateUpdate"},
                     {"a.FixedUpdate", "b.FixedUpdate", "n.FixedUpdate", "a.Update", "b.Update", "n.Update",
                      "a.LateUpdate", "b.LateUpdate", "n.LateUpdate"}},
        MidFrameCase{"ReactivateWithinOneHook", Hook::Update,
                     [](LifecycleProbe&, LifecycleProbe& b, CallLog&) {
                         // Both switches happen within a's Update, before b's turn. Although b is
                         // active again, it loses its Update for this frame, and it gets no second
                         // Awake or Start.
                         b.GetGameObject().SetActive(false);
                         b.GetGameObject().SetActive(true);
                     },
                     // b re-registers at the end of the list: it waits for the next pass.
                     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnEnable", "a.LateUpdate",
                      "b.LateUpdate"},
                     kPlainFrame},
        MidFrameCase{"DestroyThenDeactivateSameObject", Hook::Update,
                     [](LifecycleProbe&, LifecycleProbe& b, CallLog&) {
                         // The destroy is put off, but the deactivation after it acts at once and
                         // gives OnDisable within Update. At the end of the frame just OnDestroy
                         // is left, with no second OnDisable.
                         Destroy(b.GetGameObject());
                         b.GetGameObject().SetActive(false);
                     },
                     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate", "b.OnDestroy"},
                     {"a.FixedUpdate", "a.Update", "a.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectLeavesTheRestAsleep) {
    GameObject& obj = scene.CreateObject("A");
    obj.SetActive(false);
    AddProbe(obj, log, "a", [](LifecycleProbe& p) {
        // Switches the object off while its activation is still being carried out, from the first
        // hook of that activation.
        p.On(Hook::Awake, [](LifecycleProbe& self) { self.GetGameObject().SetActive(false); });
    });
    AddProbe(obj, log, "b");
    GameObject& child = scene.CreateObject("Child", &obj);
    AddProbe(child, log, "c");
    obj.SetActive(true);
    // The activation stops right there: a gets no OnEnable, and neither b on the same object nor c
    // below it is awoken.
    EXPECT_EQ(log.Take(), (Calls{"a.Awake"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // None of them has been enabled, so the frame finds nothing to start or update.
    engine.StepFrames(1);
    EXPECT_TRUE(log.Calls().empty());
}

TEST_F(LifecycleTest, OnEnableThatDeactivatesAChildKeepsItAsleep) {
    GameObject& obj = scene.CreateObject("A");
    obj.SetActive(false);
    GameObject& child = scene.CreateObject("Child", &obj);
    AddProbe(child, log, "c");
    AddProbe(obj, log, "a", [&](LifecycleProbe& p) {
        // The child is still waiting for its own Awake when its parent's hook switches it off, so
        // the activation must check it again before going on to it.
        p.On(Hook::OnEnable, [&](LifecycleProbe&) { child.SetActive(false); });
    });
    obj.SetActive(true);
    EXPECT_EQ(log.Take(), (Calls{"a.Awake", "a.OnEnable"}));
    // The child missed its first activation, so Awake comes now, ahead of OnEnable.
    child.SetActive(true);
    EXPECT_EQ(log.Take(), (Calls{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, StartThatEnablesAnotherStartsItInTheSamePhase) {
    GameObject& obj = scene.CreateObject("A");
    auto& a = AddProbe(obj, log, "a");
    // Adds a new object while the start pass is running. The pass takes in what joins it, so n has
    // its Start right after a's and shares the Update of the same frame.
    a.On(Hook::Start, [&](LifecycleProbe& self) { AddProbe(self.GetScene().CreateObject("N"), log, "n"); });
    log.Clear();
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a.Start", "n.Awake", "n.OnEnable", "n.Start", "a.Update", "n.Update", "a.LateUpdate",
                                 "n.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsStartStartsWhenReenabled) {
    GameObject& obj = scene.CreateObject("A");
    auto& p = AddProbe(obj, log, "a");
    // Switched off before a frame has run, so its Start is still owed and must not be lost or used
    // up by the frame that passes meanwhile.
    p.SetEnabled(false);
    engine.StepFrames(1);
    p.SetEnabled(true);
    log.Clear();
    // This is the second frame, which reaches 0.033 s and so holds the first fixed step; the late
    // Start still comes before it.
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

}  // namespace
}  // namespace bulwark
