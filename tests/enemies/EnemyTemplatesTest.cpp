/*
 * Takes the enemy and portal templates out of the content library and runs them in a small scene,
 * so that a mistake in the content fails a test. Enemies come from an EnemyPool that is handed the
 * template and the castle; they are then either inspected part by part or sent at the house for
 * some seconds. The enemy events are static and shared between tests, so the fixture resets them
 * on both sides of each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDeathEffect.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/ModelController.h"
#include "enemies/PunchEnemyAttacker.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/NavTestScene.h"
#include "waves/Portal.h"

namespace bulwark {
namespace {

const char* const kKinds[] = {"enemies/Goblin", "enemies/Orc", "enemies/Troll"};

// The game's own enemy templates in pools, next to a castle of one content house on a baked floor.
class EnemyTemplatesTest : public ::testing::Test {
protected:
    // The member initialisers have run by now, so the engine and its empty scene exist. The house
    // is made as a child of the castle's object within the same build, and stands at z = 10 for
    // the enemies to walk to.
    EnemyTemplatesTest() {
        EnemyController::ResetStaticEvents();
        engine.SetPrefsStore(&prefs);
        test::BakeFlatFloor(scene);
        scene.BeginBuild();
        GameObject& root = scene.CreateObject("Castle");
        root.AddComponent<CastleHealthSaver>();
        castle = &root.AddComponent<Castle>();
        house = &scene.Instantiate(Load("castle/House"), &root);
        house->GetTransform().SetPosition({0, 0, 10});
        scene.EndBuild(false);
    }
    ~EnemyTemplatesTest() override { EnemyController::ResetStaticEvents(); }

    // A load error is recorded with EXPECT, since ASSERT cannot be used in a function that returns
    // a value. When the library has no such template the caller still gets a valid reference, to
    // an empty template that is static and so outlives the call.
    const Template& Load(const std::string& name) {
        LoadErrors errors;
        const Template* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        EXPECT_TRUE(errors.empty()) << name << ": " << FormatErrors(errors);
        static const CodeTemplate empty("Missing", {});
        return t ? *t : empty;
    }

    // Each call makes a new pool object, so two calls with the same kind share no enemies. The
    // template and castle are set in the callback of AddComponent, and the pool keeps the
    // template's address.
    EnemyPool& Pool(const char* kind) {
        const Template& t = Load(kind);
        return scene.CreateObject(std::string(kind) + "Pool").AddComponent<EnemyPool>([&](EnemyPool& p) {
            p._prefab = &t;
            p._castle = castle;
        });
    }

    // The order of these members matters: the engine is given a pointer to prefs, so prefs is
    // declared first and destroyed last, and scene is initialised from the engine above it.
    MemoryPrefsStore prefs;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Level");
    Castle* castle = nullptr;
    GameObject* house = nullptr;
};

// The ASSERTs guard the pointers used right after them; the first one to fail ends the whole test,
// and the trace tells which kind it was.
TEST_F(EnemyTemplatesTest, EveryKindIsWhole) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        EnemyController& enemy = *Pool(kind).Get();
        GameObject& go = enemy.GetGameObject();
        EXPECT_EQ(go.Layer(), Layers::NameToLayer("Enemy"));
        ASSERT_NE(enemy.EnemyMover(), nullptr);
        ASSERT_NE(enemy.DamageReciever(), nullptr);
        ASSERT_NE(enemy.AnimationsController(), nullptr);
        ASSERT_NE(go.GetComponent<Collider>(), nullptr);
        auto* attacker = go.GetComponent<PunchEnemyAttacker>();
        ASSERT_NE(attacker, nullptr);
        ASSERT_EQ(attacker->_targetDetectors.size(), 2u);
        for (TargetDetector* fist : attacker->_targetDetectors) {
            ASSERT_NE(fist, nullptr);
            EXPECT_EQ(fist->GetGameObject().Layer(), Layers::NameToLayer("EnemyAttack"));
            EXPECT_TRUE(fist->GetComponent<Collider>()->isTrigger);
            EXPECT_FALSE(fist->GetComponent<Collider>()->Enabled()) << "fists start closed";
        }
        ASSERT_NE(attacker->_attackEvents, nullptr);
        const Animator* animator = enemy.AnimationsController()->Animator();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(&attacker->_attackEvents->GetGameObject(), &animator->GetGameObject()) << "the clip's events reach it";
        ASSERT_GE(animator->ParameterCount(), 2);
        // Parameters are looked up by index, so their order in the template counts: Run at 0,
        // Punch at 1. Further parameters may follow.
        EXPECT_EQ(animator->GetParameter(0).name, "Run");
        EXPECT_EQ(animator->GetParameter(1).name, "Punch");
        EXPECT_FALSE(go.GetComponentsInChildren<MeshRenderer>().empty());
        // Its burst is made on its first death, at the scene root, so that it outlives the enemy.
        auto* death = go.GetComponent<EnemyDeathEffect>();
        death->Play();
        ASSERT_NE(death->_effect, nullptr);
        EXPECT_TRUE(death->_effect->IsPlaying());
        EXPECT_EQ(death->_effect->GetGameObject().Parent(), nullptr);
        EXPECT_NE(enemy._modelController, nullptr);
    }
}

// Equal values collapse in a set, so a size of 3 means that no two kinds share the value. Two
// kinds of the same speed would leave 2.
TEST_F(EnemyTemplatesTest, KindsDifferInSpeedHealthAndReach) {
    std::set<float> speeds, reaches;
    std::set<int32_t> healths;
    for (const char* kind : kKinds) {
        EnemyController& enemy = *Pool(kind).Get();
        speeds.insert(enemy.EnemyMover()->BaseMoveSpeed());
        reaches.insert(enemy.EnemyMover()->StoppingDistance());
        healths.insert(enemy.DamageReciever()->MaxHealth());
    }
    EXPECT_EQ(speeds.size(), 3u);
    EXPECT_EQ(reaches.size(), 3u);
    EXPECT_EQ(healths.size(), 3u);
}

// Each kind walks to the house and punches it through its own punch clip.
TEST_F(EnemyTemplatesTest, EveryKindWalksUpToAHouseAndPunchesItOnlyInsideItsAttackWindows) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        DamageReciever& walls = *house->GetComponent<DamageReciever>();
        // The same house serves the three kinds in turn, so it needs health enough to outlast all
        // their punches.
        walls.ChangeHealth(100000);
        EnemyController& enemy = *Pool(kind).Get();
        enemy.SetPosition({0, 0, -4});
        enemy.BecameVisible();
        enemy.ChooseTarget();
        MelleAttackEvents& events = *enemy.GetComponent<PunchEnemyAttacker>()->_attackEvents;
        bool open = false;
        int hits = 0, outside = 0;
        events.AttackStarted.Add([&] { open = true; });
        events.AttackEnded.Add([&] { open = false; });
        // A blow that lands while open is false is counted in outside. The count of hits is
        // checked as well, because an enemy that never punched would also have none outside.
        auto hit = walls.Damaged.Add([&](const DamageInfo&) {
            ++hits;
            if (!open) ++outside;
        });
        engine.AdvanceSeconds(12);
        EXPECT_GE(hits, 4);
        EXPECT_EQ(outside, 0);
        // The listener refers to locals of this round while the house lives on, so it has to go
        // before the round ends.
        walls.Damaged.Remove(hit);
        // The enemy is killed before the next kind comes; otherwise its punches would be counted
        // against the next one's windows.
        enemy.DamageReciever()->TakeDamage(DamageInfo(nullptr, 100000, 0));
        engine.StepFrames(1);
    }
}

// The portal starts inactive and has a spawn point with a transform of its own. Show brings it to
// full scale within 0.6 s.
TEST_F(EnemyTemplatesTest, APortalWaitsClosedWithItsSpawnPointInFront) {
    GameObject& go = scene.Instantiate(Load("waves/Portal"));
    Portal* portal = go.GetComponent<Portal>();
    ASSERT_NE(portal, nullptr);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_NE(&portal->SpawnPoint(), &go.GetTransform());
    // The argument true is passed because the portal is still inactive here.
    EXPECT_FALSE(go.GetComponentsInChildren<MeshRenderer>(true).empty());
    portal->Show();
    engine.AdvanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace bulwark
