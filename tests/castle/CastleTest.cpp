/*
 * Checks how a castle counts its fallen buildings and how their healths are saved and loaded.
 * Stored healths are read in the first frame after the castle is built. A fall writes the health
 * of every building, and the last fall deletes those keys and raises AllBuildingsDestroyed once.
 * Build makes a castle, listens to its events and only then steps that frame, so a test has to
 * store its values before calling Build. Two tests put their own scene together instead, and one
 * uses a store on disk to carry healths from run to run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "castle/CastleInstaller.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/CastleScene.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using Healths = std::vector<std::optional<int32_t>>;

// Three buildings of 30, 40 and 50 health on an in-memory preference store, every castle and
// building event written down.
class CastleTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetPrefsStore(&prefs); }

    CastleScene& Build(const std::vector<int32_t>& healths = {30, 40, 50}) {
        // A test may call this more than once: a new scene and castle take the place of the old
        // ones, while the event counters and lists keep their entries until the test clears them.
        engine.LoadEmptyScene("Castle");
        scene.emplace(engine, healths);
        // Listeners are added before the first frame, in which stored healths are loaded, so an
        // event raised by loading would be noted too.
        scene->castle.AllBuildingsDestroyed.Add([this] { ++allDestroyed; });
        for (size_t i = 0; i < healths.size(); ++i) {
            scene->BuildingAt(i).Destroyed.Add([this](Building* const& b) { destroyed.push_back(b->Name()); });
            scene->Holder(i).HealthChaged.Add([this, i] { healthChanged.push_back(i); });
        }
        engine.StepFrames(1);
        return *scene;
    }

    // The saved health of every building index 0..n-1 (nothing where the key is absent).
    Healths Saved(size_t n = 3) const {
        // Keeps a missing key apart from a stored 0, which stands for a fallen building. A key
        // that holds something other than an integer makes std::get throw.
        Healths out;
        for (size_t i = 0; i < n; ++i) {
            const PrefsValue* v = prefs.Find(CastleHealthSaver::KeyOf(i));
            out.push_back(v ? std::optional<int32_t>(std::get<int32_t>(*v)) : std::nullopt);
        }
        return out;
    }

    Engine engine;
    MemoryPrefsStore prefs;
    std::optional<CastleScene> scene;
    int allDestroyed = 0;
    std::vector<std::string> destroyed;
    std::vector<size_t> healthChanged;
};

TEST_F(CastleTest, KeyNamesTheBuildingsIndex) {
    // Saves already made use these names, so another format would leave their healths unread.
    EXPECT_EQ(CastleHealthSaver::KeyOf(0), "house0_health");
    EXPECT_EQ(CastleHealthSaver::KeyOf(12), "house12_health");
}

// A castle whose tree was built inactive and is activated at run time collects its buildings on
// Awake just as a loaded one does.
TEST_F(CastleTest, CastleActivatedAtRunTimeKnowsEveryBuilding) {
    engine.LoadEmptyScene("Castle");
    // The last argument leaves the castle's objects inactive, so the frame stepped below passes
    // without waking them.
    scene.emplace(engine, std::vector<int32_t>{30, 40, 50}, false);
    scene->castle.AllBuildingsDestroyed.Add([this] { ++allDestroyed; });
    engine.StepFrames(1);
    scene->castle.GetGameObject().SetActive(true);
    // The list is complete as soon as SetActive returns, before another frame runs.
    EXPECT_EQ(scene->castle.Buildings().size(), 3u);
    engine.StepFrames(1);
    scene->Kill(0);
    EXPECT_EQ(Saved(), (Healths{0, 40, 50})) << "the saver knows the buildings too";
    scene->Kill(1);
    scene->Kill(2);
    EXPECT_EQ(allDestroyed, 1);
}

TEST_F(CastleTest, FreshInstallKeepsCreatedHealthAndCountsNothingDestroyed) {
    CastleScene& c = Build();
    EXPECT_EQ(c.Holder(0).Health(), 30);
    EXPECT_EQ(c.Holder(1).Health(), 40);
    EXPECT_EQ(c.Holder(2).Health(), 50);
    // Loading writes nothing to the store, even where it finds no key.
    EXPECT_EQ(prefs.Count(), 0u);
    // With nothing counted at start, only the third fall loses the castle.
    c.Kill(0);
    c.Kill(1);
    EXPECT_EQ(allDestroyed, 0);
    c.Kill(2);
    EXPECT_EQ(allDestroyed, 1);
}

TEST_F(CastleTest, EachFallSavesEveryBuildingAndTheLastFallDeletesThemAll) {
    CastleScene& c = Build();
    // Damage alone is not saved, but the next fall takes it along: 40 - 15 = 25 is stored when
    // house 0 falls.
    c.Hit(1, 15);
    c.Kill(0);
    EXPECT_EQ(Saved(), (Healths{0, 25, 50}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"House0"}));
    c.Kill(2);
    EXPECT_EQ(Saved(), (Healths{0, 25, 0}));
    EXPECT_EQ(allDestroyed, 0);

    // The last standing building. Three stored zeros would make the next run start with a lost
    // castle; with the keys gone it starts whole.
    c.Kill(1);
    EXPECT_EQ(Saved(), (Healths{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(allDestroyed, 1);
    // A fallen building ignores further hits: nothing falls twice.
    c.Hit(1, 100);
    // Waits until the sinking is over, so that an event raised late would be counted as well.
    engine.AdvanceSeconds(CastleScene::SinkSeconds + 0.5f);
    EXPECT_EQ(allDestroyed, 1);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"House0", "House2", "House1"}));
}

TEST_F(CastleTest, DamageThatDestroysNothingIsNotSaved) {
    CastleScene& c = Build();
    // Leaves the houses at 23, 33 and 43, all standing.
    for (size_t i = 0; i < 3; ++i) c.Hit(i, 7);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(prefs.Count(), 0u);
}

TEST_F(CastleTest, StoredZeroLoadsBuildingAsDestroyedWithoutEventAndCountsIt) {
    // A stored 0 puts the building straight into its final state, with the house switched off and
    // the ruins shown and detached, but with no dust and no events, as the fall itself is not
    // played again.
    prefs.SetInt("house1_health", 0);
    CastleScene& c = Build();
    EXPECT_FALSE(c.houses[1]->ActiveSelf());
    EXPECT_TRUE(c.BuildingAt(1).IsDestroyed());
    EXPECT_TRUE(c.ruins[1]->ActiveSelf());
    EXPECT_EQ(c.ruins[1]->Parent(), nullptr);
    // House 1 stands at x 10 and z 3, and its ruins lie 0.25 above its origin. Detached from the
    // house, they keep that place in the world.
    EXPECT_EQ(c.ruins[1]->GetTransform().Position(), Vector3(10, 0.25f, 3));
    EXPECT_FALSE(c.Dust(1).IsPlaying());
    EXPECT_TRUE(destroyed.empty());
    EXPECT_TRUE(healthChanged.empty());
    // The other two standing buildings are all that is left to fall.
    c.Kill(0);
    EXPECT_EQ(allDestroyed, 0);
    c.Kill(2);
    EXPECT_EQ(allDestroyed, 1);
}

TEST_F(CastleTest, StoredValuesLoadAsTheyAreWithoutTouchingMaximumOrTellingListeners) {
    struct Case {
        int32_t stored;
    };
    // A damaged house, one at its last point, a value above the maximum of 30 and one below zero.
    // None is clamped: 75 stays 75 over a maximum of 30, and -4 stays -4 with the house switched
    // off as for a stored 0.
    for (Case k : {Case{12}, Case{1}, Case{75}, Case{-4}}) {
        SCOPED_TRACE(k.stored);
        // The store and the event list are shared by the four rounds, so both are emptied to keep
        // one round's values out of the next.
        prefs.DeleteAll();
        healthChanged.clear();
        prefs.SetInt("house0_health", k.stored);
        CastleScene& c = Build();
        EXPECT_EQ(c.Holder(0).Health(), k.stored);
        EXPECT_EQ(c.Holder(0).MaxHealth(), 30);
        EXPECT_EQ(c.houses[0]->ActiveSelf(), k.stored > 0);
        EXPECT_EQ(c.Holder(1).Health(), 40);
        EXPECT_TRUE(healthChanged.empty());
    }
}

TEST_F(CastleTest, AKeyHoldingTextIsNotTakenForAFallenBuilding) {
    // The type of the stored value counts, not how it looks: text is passed over as if the key
    // were missing, and the created health stays.
    prefs.SetString("house0_health", "0");
    CastleScene& c = Build();
    EXPECT_EQ(c.Holder(0).Health(), 30);
    EXPECT_TRUE(c.houses[0]->ActiveSelf());
}

TEST_F(CastleTest, RepairBringsEveryBuildingToFullHealthAndSaveStoresTheMaximum) {
    CastleScene& c = Build();
    c.Hit(1, 5);
    c.Kill(2);
    engine.AdvanceSeconds(CastleScene::SinkSeconds + 0.1f);
    ASSERT_FALSE(c.houses[2]->ActiveSelf());
    // The hit and the fall above have already been noted in this list; only the changes made by
    // the repair are to be compared.
    healthChanged.clear();

    std::vector<std::string> repaired;
    for (size_t i = 0; i < 3; ++i) {
        c.BuildingAt(i).Repaired.Add([&repaired](Building* const& b) { repaired.push_back(b->Name()); });
        // Called on all three, and each one reports it, even house 0, which was at full health all
        // along.
        c.BuildingAt(i).Repair();
    }
    // What the castle does when the repair controller reports the repair.
    c.castle.GetComponent<CastleHealthSaver>()->Save();

    EXPECT_EQ(repaired, (std::vector<std::string>{"House0", "House1", "House2"}));
    EXPECT_EQ(healthChanged, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(Saved(), (Healths{30, 40, 50}));
    EXPECT_TRUE(c.houses[2]->ActiveSelf());
    EXPECT_FALSE(c.BuildingAt(2).IsDestroyed());
    EXPECT_FALSE(c.ruins[2]->ActiveSelf());
    // The fall had detached the ruins and sunk the house. Repair has to undo both: the ruins
    // become a child of the house again at their old offset, and the house is back at its old
    // height.
    EXPECT_EQ(c.ruins[2]->Parent(), c.houses[2]);
    EXPECT_EQ(c.ruins[2]->GetTransform().LocalPosition(), Vector3(0, 0.25f, 0));
    EXPECT_EQ(c.houses[2]->GetTransform().LocalPosition(), Vector3(20, 0, 3));
}

TEST_F(CastleTest, BuildingsAreTheActiveDescendantsInHierarchyOrderAndKeysFollowIt) {
    engine.LoadEmptyScene("Castle");
    Scene& s = engine.ActiveScene();
    s.BeginBuild();
    GameObject& root = s.CreateObject("Castle");
    Castle& castle = root.AddComponent<Castle>();
    root.AddComponent<CastleHealthSaver>();
    auto house = [&s](const std::string& name, GameObject& parent, int32_t health) -> GameObject& {
        GameObject& o = s.CreateObject(name, &parent);
        o.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
        o.AddComponent<Building>();
        return o;
    };
    // The objects are made in another order than they stand in the tree: Tower is made last but
    // belongs to Wall, so it comes before Keep. Going down depth first gives Gate 0, GateTower 1,
    // Tower 2 and Keep 3. That Gate is itself a building does not hide the one below it.
    GameObject& wall = s.CreateObject("Wall", &root);
    GameObject& gate = house("Gate", wall, 1);
    house("GateTower", gate, 2);
    house("Keep", root, 3);
    GameObject& stored = s.CreateObject("Stored", &root);
    house("Spare", stored, 4);
    // Spare is not switched off itself, but its parent is; it is left out and takes up no index.
    stored.SetActive(false);
    house("Tower", wall, 5);
    s.EndBuild(true);
    // Written after the tree is complete but before the first frame, which is when healths are
    // loaded. Index 2 is Tower, so its 5 becomes 7 while Keep stays at 3.
    prefs.SetInt("house2_health", 7);
    engine.StepFrames(1);

    std::vector<std::string> names;
    for (Building* b : castle.Buildings()) names.push_back(b->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Gate", "GateTower", "Tower", "Keep"}));
    EXPECT_EQ(castle.Buildings()[2]->DamageReciever()->Health(), 7);
    EXPECT_EQ(castle.Buildings()[3]->DamageReciever()->Health(), 3);
}

TEST_F(CastleTest, HealthSurvivesToTheNextRunOnlyThroughAFall) {
    TempDir dir;
    // Each call is one run of the game: the same file opened again with a new engine. The opened
    // store is declared before the engine and so is destroyed after it, which matters because the
    // engine is given only a raw pointer.
    auto run = [&dir](auto&& play) {
        auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
        ASSERT_TRUE(opened) << opened.error;
        Engine engine;
        engine.SetPrefsStore(opened.store.get());
        engine.LoadEmptyScene("Level");
        CastleScene c(engine, {30, 40, 50});
        engine.StepFrames(1);
        play(c, engine);
    };
    run([](CastleScene& c, Engine&) { c.Hit(0, 10); });
    run([](CastleScene& c, Engine&) {
        EXPECT_EQ(c.Holder(0).Health(), 30);  // damage alone was lost with the run
        c.Hit(1, 15);
        // This fall saves 30, 25 and 0, so the damage to house 1 reaches the next run along with
        // it.
        c.Kill(2);
    });
    run([](CastleScene& c, Engine& engine) {
        EXPECT_EQ(c.Holder(0).Health(), 30);
        EXPECT_EQ(c.Holder(1).Health(), 25);
        EXPECT_EQ(c.Holder(1).MaxHealth(), 40);
        EXPECT_FALSE(c.houses[2]->ActiveSelf());
        int lost = 0;
        c.castle.AllBuildingsDestroyed.Add([&lost] { ++lost; });
        // House 2 already counts as fallen when this run starts, so two more falls end the castle
        // and delete the keys.
        c.Kill(0);
        c.Kill(1);
        EXPECT_EQ(lost, 1);
        engine.StepFrames(1);
    });
    // With no keys left, each house starts again at the health it was created with.
    run([](CastleScene& c, Engine&) {
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(c.houses[i]->ActiveSelf()) << i;
        EXPECT_EQ(c.Holder(2).Health(), 50);
    });
}

// Asks the scene's container for the castle, as enemy pools do.
class CastleUser : public Component {
public:
    Castle* castle = nullptr;
    // Keeps what the container hands out, so the test can compare it with the castle it built.
    void Inject(Container& c) override { castle = c.Resolve<Castle>(); }
};

TEST_F(CastleTest, InstallerBindsTheLevelsCastleForInjection) {
    engine.LoadEmptyScene("Level");
    Scene& s = engine.ActiveScene();
    s.BeginBuild();
    GameObject& root = s.CreateObject("Castle");
    Castle& castle = root.AddComponent<Castle>();
    root.AddComponent<CastleHealthSaver>();
    CastleUser& user = s.CreateObject("Pool").AddComponent<CastleUser>();
    // Made after the component that asks for the castle, which shows that the binding is in place
    // before injection whatever the order of the objects.
    s.CreateObject("Installers").AddComponent<CastleInstaller>([&castle](CastleInstaller& i) { i._castle = &castle; });
    s.EndBuild(true);
    // No frame has been stepped: binding and injection are both done by the time EndBuild returns.
    EXPECT_EQ(s.GetContainer().TryResolve<Castle>(), &castle);
    EXPECT_EQ(user.castle, &castle);
}

}  // namespace
}  // namespace bulwark
