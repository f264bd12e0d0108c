/*
 * Checks the order in which a scene brings objects to life. Between BeginBuild and EndBuild
 * objects are put together without running hooks; the outermost end then wakes them, after
 * installers and injection if asked. Instantiate does the same for one template, without
 * installers. Components write to one shared CallLog, and Take returns the calls and empties it,
 * so each comparison covers the exact order since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/di/Installer.h"
#include "support/LifecycleProbe.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

struct Wallet {
    int coins = 0;
};

class WalletInstaller : public Installer {
public:
    Wallet* wallet = nullptr;
    CallLog* log = nullptr;
    void InstallBindings(Container& c) override {
        log->Add("installer.Install");
        // The container hands out this same address, so the wallet has to outlive its users.
        c.BindInstance<Wallet>(wallet);
    }
};

// Asks the container for the wallet and records when, and what it had by Awake.
class WalletUser : public Component {
public:
    std::string label;
    CallLog* log = nullptr;
    Wallet* wallet = nullptr;
    bool walletInAwake = false;
    void Inject(Container& c) override {
        log->Add(label + ".Inject");
        wallet = c.TryResolve<Wallet>();
    }
    void Awake() override {
        log->Add(label + ".Awake");
        // Noted during Awake because a look at the pointer after the build could not tell whether
        // injection came first.
        walletInAwake = wallet != nullptr;
    }
};

// Looks up a child by name on Awake: tells whether the whole template existed by then.
class MuzzleFinder : public Component {
public:
    GameObject* muzzle = nullptr;
    void Awake() override { muzzle = GetGameObject().Find("Muzzle"); }
};

class SceneBuildTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine goes before the log and wallet that
    // its components point to. The scene reference needs the engine to be built already.
    CallLog log;
    Wallet wallet;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Build");

    WalletUser& AddUser(GameObject& obj, const std::string& label) {
        // Label and log are set inside AddComponent because Inject and Awake write through log,
        // which is null until then.
        return obj.AddComponent<WalletUser>([&](WalletUser& u) {
            u.label = label;
            u.log = &log;
        });
    }
};

TEST_F(SceneBuildTest, InstallersRunThenEveryComponentIsInjectedBeforeAnyAwake) {
    scene.BeginBuild();
    auto& first = AddUser(scene.CreateObject("First"), "first");
    GameObject& hidden = scene.CreateObject("Hidden");
    // Switched off before the component is added, so this object must be injected without being
    // awoken.
    hidden.SetActive(false);
    auto& asleep = AddUser(hidden, "asleep");
    // The installer sits last in the file and still goes first.
    scene.CreateObject("Context").AddComponent<WalletInstaller>([&](WalletInstaller& i) {
        i.wallet = &wallet;
        i.log = &log;
    });
    scene.EndBuild(true);
    // The work goes in phases, not object by object: both injections finish before the first
    // Awake, so an Awake can rely on what other components were injected with.
    EXPECT_EQ(log.Take(), (Calls{"installer.Install", "first.Inject", "asleep.Inject", "first.Awake"}));
    EXPECT_TRUE(first.walletInAwake);
    EXPECT_EQ(asleep.wallet, &wallet) << "inactive objects are injected too, awoken later";
    EXPECT_EQ(scene.GetContainer().TryResolve<Wallet>(), &wallet);
}

TEST_F(SceneBuildTest, BuildWithoutInjectionSkipsInstallersAndInject) {
    scene.BeginBuild();
    auto& user = AddUser(scene.CreateObject("User"), "user");
    scene.EndBuild(false);
    EXPECT_EQ(log.Take(), (Calls{"user.Awake"}));
    EXPECT_EQ(user.wallet, nullptr);
}

TEST_F(SceneBuildTest, InstantiateInjectsOnlyWhenAsked) {
    scene.GetContainer().BindInstance<Wallet>(&wallet);
    // The template's function runs once for each Instantiate, so the two calls below make separate
    // users.
    CodeTemplate tmpl("User", [&](GameObject& o) { AddUser(o, "u"); });
    WalletUser* plain = scene.Instantiate(tmpl).GetComponent<WalletUser>();
    WalletUser* injected = scene.Instantiate(tmpl, nullptr, true).GetComponent<WalletUser>();
    // The first u.Awake is the plain instance, which never sees the container although the wallet
    // is bound; the other two calls are the injected one.
    EXPECT_EQ(log.Take(), (Calls{"u.Awake", "u.Inject", "u.Awake"}));
    EXPECT_EQ(plain->wallet, nullptr);
    EXPECT_TRUE(injected->walletInAwake);
}

TEST_F(SceneBuildTest, InstantiateAwakesAfterTheWholeTemplateIsBuilt) {
    CodeTemplate turret("Turret", [](GameObject& o) {
        // Added before the muzzle exists, so an Awake run straight from AddComponent would find
        // nothing.
        o.AddComponent<MuzzleFinder>();
        o.GetScene().CreateObject("Muzzle", &o).GetTransform().SetLocalPosition({0, 1, 0});
    });
    GameObject& holder = scene.CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    GameObject& a = scene.Instantiate(turret, &holder);
    GameObject& b = scene.Instantiate(turret);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.Parent(), &holder);
    EXPECT_EQ(a.GetComponent<MuzzleFinder>()->muzzle, a.Find("Muzzle"));
    EXPECT_EQ(b.GetComponent<MuzzleFinder>()->muzzle, b.Find("Muzzle"));
    // The instance sits at its parent's origin, so the muzzle's local (0, 1, 0) keeps the holder's
    // x of 10.
    EXPECT_FLOAT_EQ(a.Find("Muzzle")->GetTransform().Position().x, 10.0f);
    // The holder and b are the roots; a hangs below the holder.
    EXPECT_EQ(scene.RootCount(), 2u);
}

// Where a template lands, and whether its probe is awake right after Instantiate.
struct InstantiateCase {
    const char* name;
    bool templateActive;
    bool parentActive;
    // Empty when the template or the parent is inactive, as either one holds back the wake-up.
    Calls atOnce;
};

class InstantiateActivityTest : public SceneBuildTest, public ::testing::WithParamInterface<InstantiateCase> {};

TEST_P(InstantiateActivityTest, OnlyActiveInstancesAreAwoken) {
    const InstantiateCase& c = GetParam();
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetActive(c.parentActive);
    CodeTemplate tmpl("P", [&](GameObject& o) {
        // The probe is added while the object is still active and switched off only on the next
        // line, so waking has to wait until the template's function has returned.
        AddProbe(o, log, "p");
        o.SetActive(c.templateActive);
    });
    GameObject& made = scene.Instantiate(tmpl, &parent);
    EXPECT_EQ(log.Take(), c.atOnce);
    // Switches on whichever of the two was off. For instances that did not wake at once, this must
    // bring Awake and OnEnable exactly once, even when both were off.
    made.SetActive(true);
    parent.SetActive(true);
    if (c.atOnce.empty()) {
        EXPECT_EQ(log.Take(), (Calls{"p.Awake", "p.OnEnable"}));
    }
}

INSTANTIATE_TEST_SUITE_P(SceneBuild, InstantiateActivityTest,
                         ::testing::Values(InstantiateCase{"ActiveUnderActive", true, true, {"p.Awake", "p.OnEnable"}},
                                           InstantiateCase{"InactiveTemplate", false, true, {}},
                                           InstantiateCase{"UnderInactiveParent", true, false, {}},
                                           InstantiateCase{"BothInactive", false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneBuildTest, BuildsNestAndOnlyTheOutermostEndRunsHooks) {
    CodeTemplate tmpl("P", [&](GameObject& o) { AddProbe(o, log, "inner"); });
    scene.BeginBuild();
    AddProbe(scene.CreateObject("Outer"), log, "outer");
    scene.Instantiate(tmpl);
    // Instantiate opens and closes a build of its own inside this one, and that inner end must not
    // run hooks.
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_TRUE(scene.IsBuilding());
    scene.EndBuild(false);
    EXPECT_FALSE(scene.IsBuilding());
    // Objects wake in order of creation, with Awake and OnEnable of one finished before the next
    // begins.
    EXPECT_EQ(log.Take(), (Calls{"outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(SceneBuildTest, AwakeMayDestroyALaterObjectOfTheSameBuild) {
    scene.BeginBuild();
    GameObject& first = scene.CreateObject("First");
    GameObject& second = scene.CreateObject("Second");
    // The second object gets its probe first, yet first.Awake is expected to lead: waking follows
    // the order of objects, not of added components.
    AddProbe(second, log, "second");
    AddProbe(first, log, "first", [&](LifecycleProbe& p) {
        p.On(Hook::Awake, [&](LifecycleProbe&) {
            // This happens while EndBuild is still going through the objects, so it has to check
            // again before waking each one; otherwise second.Awake would show up in the log.
            Destroy(second);
            second.SetActive(false);
        });
    });
    scene.EndBuild(false);
    EXPECT_EQ(log.Take(), (Calls{"first.Awake", "first.OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(log.Take(), (Calls{"first.Start", "first.Update", "first.LateUpdate"}));
    EXPECT_EQ(scene.RootCount(), 1u);
}

TEST_F(SceneBuildTest, InstantiateDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    CodeTemplate tmpl("Spawned", [&](GameObject& o) { AddProbe(o, log, "s"); });
    auto& spawner = AddProbe(scene.CreateObject("Spawner"), log, "spawner");
    bool spawned = false;
    spawner.On(Hook::Update, [&](LifecycleProbe& self) {
        // exchange returns the old value and stores true, so only the first Update spawns and the
        // second frame shows a settled order.
        if (!std::exchange(spawned, true)) self.GetScene().Instantiate(tmpl);
    });
    // Drops the spawner's own wake-up calls, so the list below starts with the first frame.
    log.Clear();
    engine.StepFrames(2);
    // In the first frame the new object gets only Awake and OnEnable, not even LateUpdate. Its
    // Start opens the second frame, ahead of FixedUpdate, and from there it follows the spawner in
    // each phase.
    EXPECT_EQ(log.Take(), (Calls{"spawner.Start", "spawner.Update", "s.Awake", "s.OnEnable", "spawner.LateUpdate",
                                 "s.Start", "spawner.FixedUpdate", "s.FixedUpdate", "spawner.Update", "s.Update",
                                 "spawner.LateUpdate", "s.LateUpdate"}));
}

}  // namespace
}  // namespace bulwark
