/*
 * Plays whole boss fights in a real engine: bosses made from their templates walk up to two
 * houses, punch them and use their ultimates while the tests step time forward. The fixture builds
 * the castle and the bosses, and listeners on the attack and ultimate events write down what
 * happened, mostly as short strings that the tests then compare. Some tests let the punch count
 * bring on the ultimate, others call Attack on it directly to look at its effect alone. The
 * fixture's story is shared by the bosses of one test, so it is cleared before each new boss that
 * is recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bosses/BossAttacker.h"
#include "bosses/GolemUltimateAttack.h"
#include "bosses/SpiderUltimateAttack.h"
#include "bosses/SpiderWeb.h"
#include "bosses/SpiderWebs.h"
#include "bosses/UltaEventsEmmiter.h"
#include "bosses/UltimateAttack.h"
#include "bosses/WebAnimationsController.h"
#include "bosses/YetyUltimateAttack.h"
#include "castle/Building.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "combat/TargetsHolder.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/PunchEnemyAttacker.h"
#include "hud/DamagedPushEffect.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "support/NavTestScene.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

// The game's boss templates next to a castle of content houses on a baked floor.
class BossFightTest : public ::testing::Test {
protected:
    // The static events are shared by the whole process, so they are cleared before anything here
    // can subscribe. The houses are instantiated under the castle between BeginBuild and EndBuild,
    // so the whole tree is in place before it wakes.
    BossFightTest() {
        EnemyController::ResetStaticEvents();
        engine.SetPrefsStore(&prefs);
        test::BakeFlatFloor(scene);
        scene.BeginBuild();
        GameObject& root = scene.CreateObject("Castle");
        root.AddComponent<CastleHealthSaver>();
        castle = &root.AddComponent<Castle>();
        for (const Vector3& at : {Vector3{0, 0, 10}, Vector3{14, 0, 10}}) {
            GameObject& house = scene.Instantiate(Load("castle/House"), &root);
            house.GetTransform().SetPosition(at);
            houses.push_back(house.GetComponent<DamageReciever>());
        }
        scene.EndBuild(false);
        // The change comes after EndBuild, once the houses are awake. It keeps them standing
        // through long fights, so that a boss does not change target because a house fell.
        for (DamageReciever* walls : houses) walls->ChangeHealth(1000000);
    }
    // Clears the static events again, so that no listener from this test's objects is left for the
    // next test in the process.
    ~BossFightTest() override { EnemyController::ResetStaticEvents(); }

    // A template that can't be loaded fails the test but doesn't stop it: the caller still gets a
    // valid reference, to an empty template. That one is static because the reference has to
    // outlive the call.
    const Template& Load(const std::string& name) {
        LoadErrors errors;
        const Template* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        EXPECT_TRUE(errors.empty()) << name << ": " << FormatErrors(errors);
        static const CodeTemplate empty("Missing", {});
        return t ? *t : empty;
    }

    // A boss made as its pool makes it; `tweak` edits the template's values before it wakes.
    EnemyController& Boss(const char* kind, const Vector3& at, const std::function<void(GameObject&)>& tweak = {}) {
        // The tweak has to fall between BeginBuild and EndBuild, as values such as the punch range
        // are meant to be in place when the boss wakes. Init hands over the castle before the boss
        // is placed and told that it is visible. The boss has no target yet; a test that wants a
        // fight calls ChooseTarget itself.
        scene.BeginBuild();
        GameObject& go = scene.Instantiate(Load(std::string("bosses/") + kind));
        if (tweak) tweak(go);
        scene.EndBuild(false);
        EnemyController& boss = *go.GetComponent<EnemyController>();
        boss.Init(castle);
        boss.SetPosition(at);
        boss.BecameVisible();
        return boss;
    }

    // A range with equal ends leaves nothing to chance: every draw from it gives 3.
    static void EveryThird(GameObject& go) { go.GetComponent<BossAttacker>()->_ultimateAfterAttacks = {3, 3}; }

    // "P" for every finished punch, "U" for every ultimate's start.
    std::string& Record(EnemyController& boss) {
        // Both listeners append to the fixture's story, so the order of letters is the order of
        // events. Call it once for each boss, since a second call would write each letter twice.
        // The returned reference is to the shared string, not to a copy for this boss.
        auto& attacker = *boss.GetComponent<BossAttacker>();
        attacker._attackEvents->AttackEnded.Add([this] { story += "P"; });
        attacker._ultimateAttack->UltaEvents()->AttackStarted.Add([this] { story += "U"; });
        return story;
    }

    DamageReciever& Dummy(const std::string& name, const Vector3& at, int32_t health) {
        GameObject& go = MakeSphere(scene, name, at, 0.5f, false, Layers::NameToLayer("Player"));
        return go.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
    }

    // The order of these members matters. They are destroyed from last to first, so prefs, which
    // the engine points to, outlives the engine, and story outlives the listeners that write to
    // it. The scene reference is taken from the engine and so must come after it.
    std::string story;
    MemoryPrefsStore prefs;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Level");
    Castle* castle = nullptr;
    std::vector<DamageReciever*> houses;
};

TEST_F(BossFightTest, EveryBossPlaysItsUltimateAfterExactlyEveryThirdPunch) {
    for (const char* kind : {"Golem", "Yeti", "Spider"}) {
        SCOPED_TRACE(kind);
        story.clear();
        EnemyController& boss = Boss(kind, {0, 0, 0}, EveryThird);
        Record(boss);
        boss.ChooseTarget();
        // Thirty seconds is more than three rounds need; only the first twelve letters are
        // compared, so a fourth round that has begun does no harm.
        engine.AdvanceSeconds(30);
        EXPECT_EQ(story.substr(0, 12), "PPPUPPPUPPPU");
        // The boss is switched off, not destroyed. Left on, it would go on punching and add its
        // letters to the next boss's story.
        boss.GetGameObject().SetActive(false);
    }
}

TEST_F(BossFightTest, TheBossStandsStillFromTheUltimatesStartToItsEnd) {
    EnemyController& boss = Boss("Yeti", {0, 0, 0}, EveryThird);
    UltaEventsEmmiter& ulta = *boss.GetComponent<BossAttacker>()->_ultimateAttack->UltaEvents();
    bool paused = false;
    int moved = 0, ultimates = 0;
    Vector3 at;
    // The place is noted as the ultimate starts and each later frame is measured against it, not
    // against the frame before, so even a slow creep adds up and is counted.
    ulta.AttackStarted.Add([&] {
        paused = true;
        ++ultimates;
        at = boss.GetTransform().Position();
    });
    ulta.AttackEnded.Add([&] { paused = false; });
    boss.ChooseTarget();
    // Stepping one frame at a time lets the test look at every frame of the pause; a single long
    // advance would show only where the boss ended up.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.StepFrames(1);
        if (paused && Vector3::Distance(boss.GetTransform().Position(), at) > 1e-3f) ++moved;
    }
    EXPECT_GE(ultimates, 2);
    EXPECT_EQ(moved, 0);
    EXPECT_FALSE(paused) << "it walks and punches again after each ultimate";
}

// The count is the boss's, not its target's: after an ultimate, two punches on one house, the
// third on the other, and the ultimate follows the third.
TEST_F(BossFightTest, ABossThatChangesTargetKeepsItsCount) {
    // The boss starts at x 7, halfway between the houses at 0 and 14, so neither is favoured by
    // distance.
    EnemyController& boss = Boss("Spider", {7, 0, 0}, EveryThird);
    BossAttacker& attacker = *boss.GetComponent<BossAttacker>();
    std::string fight;  // the house punched ("0" or "1") and "U" for each ultimate
    int sinceUltimate = -1;  // the count drawn before the test's range runs out at the first ultimate
    // The punch's target, read as the blow begins (the spider lets go of it for its ultimate).
    attacker._attackEvents->AttackStarted.Add([&] { fight += boss.Target() == houses[0] ? "0" : "1"; });
    attacker._attackEvents->AttackEnded.Add([&] {
        // Before the first ultimate the counter is -1 and nothing is switched. After each ultimate
        // it runs 0, 1, 2, and at 2 the boss is sent to the other house. The third punch makes it
        // 3, which switches nothing, so there is one change of target in each round.
        if (sinceUltimate >= 0 && ++sinceUltimate == 2) boss.ChooseTarget(boss.Target() == houses[0] ? houses[1] : houses[0]);
    });
    attacker._ultimateAttack->UltaEvents()->AttackStarted.Add([&] {
        fight += "U";
        sinceUltimate = 0;
    });
    boss.ChooseTarget(houses[0]);
    engine.AdvanceSeconds(40);
    const size_t first = fight.find('U');
    ASSERT_NE(first, std::string::npos) << fight;
    // Eight letters are two full rounds after the first ultimate. A string such as "001U110U"
    // passes: two blows on one house, the third on the other, then the ultimate. The checks
    // compare neighbours, not fixed digits, because either house may come first in a round. If the
    // count started again with a new target, the U would come later than the fourth place.
    const std::string after = fight.substr(first + 1, 8);
    ASSERT_EQ(after.size(), 8u) << fight;
    EXPECT_EQ(after[0], after[1]);
    EXPECT_NE(after[1], after[2]) << "the third punch is on the other house";
    EXPECT_EQ(after[3], 'U') << fight;
    EXPECT_EQ(after[4], after[5]);
    EXPECT_NE(after[5], after[6]) << fight;
    EXPECT_EQ(after[7], 'U') << fight;
}

TEST_F(BossFightTest, TheYetisBlowHitsEveryoneInReachOnceThenItPicksTheNearestBuilding) {
    // From here the first house is 12 away and the second about 18, so the nearest building is not
    // in doubt.
    EnemyController& yeti = Boss("Yeti", {0, 0, -2});
    auto& ulta = *yeti.GetComponent<YetyUltimateAttack>();
    std::vector<std::string> hits;
    std::vector<float> pushes;
    // The first of them dies from the blow; a live list would skip the one after it.
    std::vector<DamageReciever*> dummies = {&Dummy("Weak", {2, 1, -2}, 10), &Dummy("Strong", {-2, 1, -2}, 1000),
                                            &Dummy("Sturdy", {0, 1, 1}, 1000)};
    Dummy("FarAway", {0, 1, -15}, 1000).Damaged.Add([&](const DamageInfo&) { hits.push_back("FarAway"); });
    for (DamageReciever* d : dummies)
        d->Damaged.Add([&hits, &pushes, d](const DamageInfo& hit) {
            hits.push_back(d->Name());
            pushes.push_back(hit.PushPower());
        });
    // The holder learns who is in reach from physics, so steps have to pass before the blow. The
    // three dummies stand about 2 to 3 away and FarAway 13; a count of three shows that it was
    // left out before the blow falls.
    StepPhysics(engine, 2);
    ASSERT_EQ(ulta._targetsHolder->DamageRecievers().size(), 3u);
    // Attack is called directly, so no punches are needed first. The wait covers the clip up to
    // its hit and the choice of a new target after it.
    ulta.Attack();
    engine.AdvanceSeconds(2.5f);
    EXPECT_EQ(hits, (std::vector<std::string>{"Weak", "Strong", "Sturdy"}));
    for (float push : pushes) EXPECT_FLOAT_EQ(push, ulta._pushPower);
    EXPECT_EQ(dummies[0]->Health(), 0);
    EXPECT_EQ(dummies[1]->Health(), 1000 - ulta._damage);
    EXPECT_EQ(yeti.Target(), houses[0]) << "the nearest standing building";
}

TEST_F(BossFightTest, TheYetisBlowShovesWhatCanMoveAwayFromTheYeti) {
    // The guard stands 3 to the east of the yeti on the same z, so a push straight away from it
    // changes x and leaves z alone.
    EnemyController& yeti = Boss("Yeti", {0, 0, -2});
    auto& ulta = *yeti.GetComponent<YetyUltimateAttack>();
    DamageReciever& guard = Dummy("Guard", {3, 0, -2}, 1000);
    // The agent, the mover and the push effect are what set this dummy apart from those of the
    // test before; with them the blow's push power turns into movement.
    guard.GetGameObject().AddComponent<NavMeshAgent>();
    guard.GetGameObject().AddComponent<EnemyMover>();
    guard.GetGameObject().AddComponent<DamagedPushEffect>();
    StepPhysics(engine, 2);
    const Vector3 before = guard.GetTransform().Position();
    ulta.Attack();
    engine.AdvanceSeconds(2.5f);
    // The lost health is asserted first, so that a blow that missed isn't mistaken for a push that
    // failed.
    ASSERT_LT(guard.Health(), 1000);
    const Vector3 moved = guard.GetTransform().Position() - before;
    EXPECT_GT(moved.x, 5.0f) << "pushed east, away from the yeti";
    EXPECT_NEAR(moved.z, 0.0f, 0.5f);
}

TEST_F(BossFightTest, WithNobodyInReachTheYetisBlowHurtsNobodyAndItPicksANewTarget) {
    EnemyController& yeti = Boss("Yeti", {-12, 0, -8});
    auto& ulta = *yeti.GetComponent<YetyUltimateAttack>();
    int hurt = 0;
    for (DamageReciever* walls : houses) walls->Damaged.Add([&](const DamageInfo&) { ++hurt; });
    // The target given is the farther house, about 32 away against 22 for the other. Ending on
    // houses[0] therefore proves a fresh choice; had the near one been given, an old target kept
    // by mistake would look the same.
    yeti.ChooseTarget(houses[1]);
    StepPhysics(engine, 2);
    ulta.Attack();
    EXPECT_FALSE(yeti.HasTarget()) << "it lets go of its target for the blow";
    engine.AdvanceSeconds(2.5f);
    EXPECT_EQ(hurt, 0);
    EXPECT_EQ(yeti.Target(), houses[0]);
}

TEST_F(BossFightTest, TheSpidersWebsStayWhereTheyWereLaidAndGoDownWithTheSpider) {
    EnemyController& spider = Boss("Spider", {-6, 0, -6});
    auto& ulta = *spider.GetComponent<SpiderUltimateAttack>();
    SpiderWebs& webs = *ulta._webs;
    EXPECT_EQ(webs.GetGameObject().Parent(), nullptr) << "the webs live at the scene root";
    ASSERT_EQ(webs.Webs().size(), 6u);
    // The spider is sent walking so that it moves away from the place where the webs are laid;
    // only then can the test tell webs that stay from webs that follow.
    spider.ChooseTarget();
    engine.AdvanceSeconds(0.5f);
    const Vector3 laid = spider.GetTransform().Position();
    ulta.Attack();
    EXPECT_TRUE(webs.IsActive());
    const Vector3 webPlace = webs.GetTransform().Position();
    EXPECT_LT(Vector3::Distance(webPlace, laid), 1e-4f);
    const Quaternion turn = webs.GetTransform().Rotation();
    // A unit quaternion has a dot product of 1 with itself, so this shows that the turn is a
    // proper rotation before it is used to turn a vector. A turn about the vertical leaves the up
    // vector where it was, whatever its angle.
    EXPECT_NEAR(Quaternion::Dot(turn, turn), 1.0f, 1e-5f);
    EXPECT_NEAR((turn * Vector3::Up() - Vector3::Up()).Magnitude(), 0.0f, 1e-4f) << "turned about the vertical only";
    engine.AdvanceSeconds(3);
    for (SpiderWeb* web : webs.Webs()) EXPECT_TRUE(web->_model->ActiveSelf());
    EXPECT_GT(Vector3::Distance(spider.GetTransform().Position(), laid), 1.0f) << "the spider walked on";
    EXPECT_LT(Vector3::Distance(webs.GetTransform().Position(), webPlace), 1e-4f);

    // The damage is far more than the spider's health and has no attacker and no push. The set
    // counts as inactive at once, but the models get half a second to go away before they are
    // checked.
    spider.DamageReciever()->TakeDamage(DamageInfo(nullptr, 1000000, 0));
    EXPECT_FALSE(webs.IsActive());
    engine.AdvanceSeconds(0.5f);
    for (SpiderWeb* web : webs.Webs()) EXPECT_FALSE(web->_model->ActiveSelf());
}

// A walker killed inside a web goes back to its pool while still slowed; it comes back at its
// full speed.
TEST_F(BossFightTest, AnEnemyKilledInAWebComesBackFromItsPoolAtFullSpeed) {
    EnemyController& spider = Boss("Spider", {-6, 0, -6});
    auto& ulta = *spider.GetComponent<SpiderUltimateAttack>();
    ulta.Attack();
    // The webs need time to stand up before they can catch the goblin.
    engine.AdvanceSeconds(1.5f);
    const Template& goblinTemplate = Load("enemies/Goblin");
    auto& pool = scene.CreateObject("Goblins").AddComponent<EnemyPool>([&](EnemyPool& p) {
        p._prefab = &goblinTemplate;
        p._castle = castle;
    });
    EnemyController& goblin = *pool.Get();
    // The goblin is put right on the first web, and the assertion on 0.7 makes sure that it is
    // slowed when it dies. Without that the rest would pass for a goblin that had never been
    // caught.
    goblin.SetPosition(ulta._webs->Webs()[0]->GetTransform().Position());
    StepPhysics(engine, 2);
    ASSERT_FLOAT_EQ(goblin.EnemyMover()->SpeedModifier(), 0.7f);
    goblin.DamageReciever()->TakeDamage(DamageInfo(nullptr, 1000000, 0));
    engine.StepFrames(2);
    EnemyController* again = pool.Get();
    // The pool has to hand back the very same object; a new goblin would have full speed anyway
    // and prove nothing. It is then placed well away from the webs, so that it can't be slowed
    // again.
    ASSERT_EQ(again, &goblin);
    again->SetPosition({15, 0, -15});
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(goblin.EnemyMover()->SpeedModifier(), 1.0f);
    EXPECT_FLOAT_EQ(goblin.EnemyMover()->MoveSpeed(), goblin.EnemyMover()->BaseMoveSpeed());
}

TEST_F(BossFightTest, EveryBossTemplateIsWhole) {
    for (const char* kind : {"Golem", "Yeti", "Spider"}) {
        SCOPED_TRACE(kind);
        EnemyController& boss = Boss(kind, {0, 0, -10});
        GameObject& go = boss.GetGameObject();
        EXPECT_EQ(go.Layer(), Layers::NameToLayer("Enemy"));
        // A boss attacks through BossAttacker in place of the ordinary punch attacker; with both
        // on it, two components would drive the attacks.
        EXPECT_EQ(go.GetComponent<PunchEnemyAttacker>(), nullptr);
        auto* attacker = go.GetComponent<BossAttacker>();
        ASSERT_NE(attacker, nullptr);
        ASSERT_EQ(attacker->_targetDetectors.size(), 2u);
        for (TargetDetector* fist : attacker->_targetDetectors) {
            ASSERT_NE(fist, nullptr);
            EXPECT_EQ(fist->GetGameObject().Layer(), Layers::NameToLayer("EnemyAttack"));
            EXPECT_FALSE(fist->GetComponent<Collider>()->Enabled()) << "fists start closed";
        }
        ASSERT_NE(attacker->_ultimateAttack, nullptr);
        ASSERT_NE(attacker->_ultimateAttack->UltaEvents(), nullptr);
        const Animator* animator = boss.AnimationsController()->Animator();
        ASSERT_NE(animator, nullptr);
        // The addresses are compared because both emitters have to sit on the animator's own
        // object, not just somewhere below the boss.
        EXPECT_EQ(&attacker->_ultimateAttack->UltaEvents()->GetGameObject(), &animator->GetGameObject());
        EXPECT_EQ(&attacker->_attackEvents->GetGameObject(), &animator->GetGameObject());
        EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Ulta")));
        EXPECT_GE(go.GetComponentsInChildren<MeshRenderer>().size(), 10u) << "a body of many parts";
    }
    auto& spider = *Boss("Spider", {0, 0, -10}).GetComponent<SpiderUltimateAttack>();
    for (SpiderWeb* web : spider._webs->Webs()) {
        GameObject& go = web->GetGameObject();
        EXPECT_EQ(go.Layer(), Layers::NameToLayer("Web"));
        ASSERT_NE(go.GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(go.GetComponent<Collider>()->isTrigger);
        EXPECT_FALSE(go.GetComponent<Collider>()->Enabled()) << "a web catches only once it stands";
        ASSERT_NE(web->_model, nullptr);
        ASSERT_NE(web->_rangeModel, nullptr);
        EXPECT_FALSE(web->_model->GetComponentsInChildren<MeshRenderer>(true).empty());
        EXPECT_FALSE(web->_rangeModel->GetComponentsInChildren<MeshRenderer>(true).empty());
        ASSERT_NE(web->_webAnimationsController, nullptr);
        EXPECT_EQ(web->_damage, 5);
        EXPECT_FLOAT_EQ(web->_speedModifier, 0.7f);
    }
}

// The punches between two ultimates, for ranges written either way round and below zero.
TEST_F(BossFightTest, ThePunchesBetweenUltimatesStayWithinTheRange) {
    struct Case {
        IntPair range;
        int low, high;
    };
    // The second range is the first one turned round and has to give the same bounds. {0, 0} asks
    // for ultimates with no punch between them, and {-3, 1} must give 0 or 1, as a negative count
    // makes no sense.
    const Case cases[] = {{{2, 4}, 2, 4}, {{4, 2}, 2, 4}, {{0, 0}, 0, 0}, {{-3, 1}, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.x) + ", " + std::to_string(c.range.y));
        story.clear();
        EnemyController& boss =
            Boss("Yeti", {0, 0, 0}, [&](GameObject& go) { go.GetComponent<BossAttacker>()->_ultimateAfterAttacks = c.range; });
        Record(boss);
        boss.ChooseTarget();
        engine.AdvanceSeconds(40);
        std::vector<int> runs;  // punches before each ultimate
        int punches = 0;
        for (char ch : story) {
            if (ch == 'P') ++punches;
            // std::exchange stores the count and sets it back to 0 in one step. "PPUPPPPU" gives
            // the runs 2 and 4, and "UU" gives a run of 0. Punches after the last U are left out,
            // because their round isn't finished.
            if (ch == 'U') runs.push_back(std::exchange(punches, 0));
        }
        ASSERT_GE(runs.size(), 4u) << story;
        for (int n : runs) {
            EXPECT_GE(n, c.low) << story;
            EXPECT_LE(n, c.high) << story;
        }
        boss.GetGameObject().SetActive(false);
    }
}

// The golem keeps its target and, at the clip's hit moment, throws one rock from its throw point
// along the point's forward direction; the rock deals the ultimate's own hit.
TEST_F(BossFightTest, TheGolemThrowsOneRockAtItsTargetAndKeepsIt) {
    EnemyController& golem = Boss("Golem", {0, 0, 0});
    auto& ulta = *golem.GetComponent<GolemUltimateAttack>();
    std::vector<DamageInfo> hits;
    houses[0]->Damaged.Add([&](const DamageInfo& hit) { hits.push_back(hit); });
    golem.ChooseTarget(houses[0]);
    engine.AdvanceSeconds(6);  // it has walked up and punched
    // The punches dealt on the way are dropped, so that the list holds only what comes after the
    // throw was ordered.
    hits.clear();
    Ammo* thrown = nullptr;
    Vector3 throwPoint, throwForward;
    // The throw point is read during the event and not before or after, since it may move with the
    // golem's body while the clip plays.
    ulta.UltaEvents()->Attacked.Add([&] {
        throwPoint = ulta._throwPoint->GetTransform().Position();
        throwForward = ulta._throwPoint->GetTransform().Forward();
    });
    ulta.Attack();
    EXPECT_EQ(golem.Target(), houses[0]) << "the golem keeps its target";
    // The loop stops in the first frame that shows an active rock. The checks on its place and
    // direction depend on that, as a rock found later would have flown too far from the throw
    // point.
    for (int frame = 0; frame < 120 && !thrown; ++frame) {
        engine.StepFrames(1);
        // A projectile handed out stands at the scene root.
        for (size_t i = 0; i < scene.RootCount() && !thrown; ++i)
            if (Ammo* rock = scene.Root(i).GetComponent<Ammo>(); rock && rock->GetGameObject().ActiveSelf()) thrown = rock;
    }
    ASSERT_NE(thrown, nullptr) << "a rock is out";
    EXPECT_EQ(ulta._ammoPool->Created(), 1);
    EXPECT_LT(Vector3::Distance(thrown->GetTransform().Position(), throwPoint), 1.0f);
    // A dot product above 0.999 allows about two and a half degrees between the two directions.
    EXPECT_GT(Vector3::Dot(thrown->GetTransform().Forward(), throwForward), 0.999f);
    EXPECT_FALSE(thrown->VibrationOnAttack());
    EXPECT_EQ(thrown->CurrentDamageInfo().Damage(), ulta._damage);
    EXPECT_EQ(thrown->CurrentDamageInfo().Attacker(), ulta._attacker);
    EXPECT_FLOAT_EQ(thrown->CurrentDamageInfo().PushPower(), 0.0f);
    EXPECT_FALSE(thrown->CurrentDamageInfo().IsCrit());
    engine.AdvanceSeconds(1.5f);
    // Punches (of the golem's punch damage) may follow once the clip is over.
    const auto rocks = std::count_if(hits.begin(), hits.end(), [&](const DamageInfo& h) { return h.Damage() == ulta._damage; });
    EXPECT_EQ(rocks, 1) << "the rock hits the house it was thrown at";
    // The pointer may still be used here, because a spent rock is switched off and kept by its
    // pool.
    EXPECT_FALSE(thrown->GetGameObject().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(golem.Target(), houses[0]);
}

}  // namespace
}  // namespace bulwark
