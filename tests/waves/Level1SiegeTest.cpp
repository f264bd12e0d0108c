#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bosses/BossAttacker.h"
#include "castle/Building.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "combat/DamageReciever.h"
#include "combat/TargetDetector.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/PunchEnemyAttacker.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Layers.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/BuiltScene.h"
#include "support/SiegeWatch.h"
#include "waves/BossWave.h"
#include "waves/Portal.h"
#include "waves/Wave.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using test::BuildingSeen;
using test::SiegeWatch;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSiegeLimit = 240;  // simulated seconds for the first wave to level the castle
constexpr double kSettleLimit = 20;  // for every enemy to come to rest once it has

// Level 1 as the game loads it: the build's scene 1 through the scene manager, preferences in a
// SQLite file of its own.
class Level1Test : public ::testing::Test {
protected:
    void SetUp() override {
        EnemyController::ResetStaticEvents();
        ASSERT_TRUE(test::LoadBuiltScene(engine, dir.Path(), 1, store));
        scene = &engine.ActiveScene();
        GameObject* root = scene->Find("Castle");
        ASSERT_NE(root, nullptr);
        castle = root->GetComponent<Castle>();
        ASSERT_NE(castle, nullptr);
        engine.StepFrames(1);  // every Start: the castle loads the saved healths, the navmesh is baked
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    double Now() const { return engine.GetTime().scaledTime; }
    template <class T>
    T& Get(const char* path) {
        GameObject* go = scene->Find(path);
        EXPECT_NE(go, nullptr) << path;
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no component at ") + path);
        return *c;
    }

    TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;
    Engine engine;
    Scene* scene = nullptr;
    Castle* castle = nullptr;
};

TEST_F(Level1Test, TheFirstWaveLevelsTheCastleAlongTheRoadOfAWave) {
    Wave& wave = Get<Wave>("Waves/Wave1");
    ASSERT_GE(castle->Buildings().size(), 5u);
    std::vector<Vector3> spawnPoints;
    for (Portal* portal : wave.portals) spawnPoints.push_back(portal->SpawnPoint().Position());
    ASSERT_EQ(spawnPoints.size(), 3u);

    // The road of a wave with nobody to fight it: the hero's own fight is played elsewhere.
    scene->Find("Hero")->SetActive(false);
    SiegeWatch watch(engine, *castle, *store);
    const double begun = Now();
    wave.BeginSpawn();
    while (watch.castleFalls == 0 && Now() - begun < kSiegeLimit) {
        engine.StepFrames(1);
        watch.AfterFrame();
    }
    ASSERT_EQ(watch.castleFalls, 1) << "the castle still stands after " << kSiegeLimit << " s";

    // Enemies came out at the portals, row by row, on the table's schedule.
    std::map<std::string, std::vector<double>> spawnTimes;
    for (const auto& [enemy, seen] : watch.enemies) {
        ASSERT_GE(seen.spawnedAt, 0) << "an enemy was made but never walked";
        float toPortal = std::numeric_limits<float>::infinity();
        for (const Vector3& p : spawnPoints) toPortal = std::min(toPortal, Vector3::Distance(seen.spawnPoint, p));
        EXPECT_LT(toPortal, 0.05f) << seen.kind << " came out away from every portal";
        spawnTimes[seen.kind].push_back(seen.spawnedAt);
    }
    EXPECT_EQ(static_cast<int>(watch.enemies.size()), wave.EnemiesAmount());
    for (const WaveEnemiesInfo& row : wave._enemies) {
        const std::string kind = row.EnemyPool()->GetGameObject().Name();
        std::vector<double>& times = spawnTimes[kind];
        std::sort(times.begin(), times.end());
        ASSERT_EQ(static_cast<int>(times.size()), row.Amount()) << kind;
        for (size_t k = 0; k < times.size(); ++k) {
            // Each wait ends on the first frame at or after its time, so late by under a frame each.
            double expected = begun + wave.spawnDelay + k * (wave._duration / row.Amount());
            EXPECT_GE(times[k], expected - 1e-6) << kind << " #" << k;
            EXPECT_LE(times[k], expected + (k + 1) * kFrame + 1e-6) << kind << " #" << k;
        }
    }

    // They walked the navmesh to the nearest standing building and punched only with open fists.
    EXPECT_EQ(watch.wrongTargets, 0);
    EXPECT_EQ(watch.offMesh, 0);
    EXPECT_EQ(watch.hitsOutsideWindows, 0);
    std::map<std::string, int> hitsByKind;
    for (const auto& [enemy, seen] : watch.enemies) hitsByKind[seen.kind] += seen.hits;
    for (const WaveEnemiesInfo& row : wave._enemies)
        EXPECT_GT(hitsByKind[row.EnemyPool()->GetGameObject().Name()], 0) << "every kind punched";

    // Every building shook under the blows, fell, left its ruins at the scene root and sank.
    EXPECT_EQ(watch.keysBeforeAnyFall, 0) << "damage alone is not saved";
    EXPECT_EQ(watch.keyMismatches, 0) << "a fall with buildings still standing saves every health, 0 for the fallen";
    EXPECT_EQ(watch.keysLeftAtTheEnd, 0) << "the last fall deletes the saved healths";
    EXPECT_EQ(watch.ruinsMisplaced, 0);

    // Every enemy forgets its target; those still on their way walk on to where it stood, and
    // then the whole crowd stands still.
    engine.StepFrames(1);
    watch.AfterFrame();
    for (const auto& [enemy, seen] : watch.enemies) EXPECT_FALSE(enemy->HasTarget()) << seen.kind;
    double restingSince = -1;
    while (Now() - watch.castleFellAt < kSettleLimit && (restingSince < 0 || Now() - restingSince < 3)) {
        engine.StepFrames(1);
        watch.AfterFrame();
        bool resting = true;
        for (const auto& [enemy, seen] : watch.enemies)
            resting = resting && enemy->EnemyMover()->Agent()->Velocity().Magnitude() < 0.05f;
        if (!resting) restingSince = -1;
        else if (restingSince < 0) restingSince = Now();
    }
    ASSERT_GE(restingSince, 0) << "enemies still walk " << kSettleLimit << " s after the castle fell";
    EXPECT_GE(Now() - restingSince, 3.0 - 1e-6);
    for (const auto& [enemy, seen] : watch.enemies) EXPECT_FALSE(enemy->HasTarget()) << seen.kind;

    for (size_t i = 0; i < watch.buildings.size(); ++i) {
        const Building& building = *castle->Buildings()[i];
        SCOPED_TRACE(building.GetGameObject().Name());
        const BuildingSeen& seen = watch.buildings[i];
        EXPECT_GT(seen.hits, 0);
        EXPECT_GT(seen.shake, 0.02f);
        ASSERT_GE(seen.fellAt, 0);
        EXPECT_TRUE(seen.sankSteadily);
        EXPECT_NEAR(seen.goneAt - seen.fellAt, seen.sinkDuration, 2 * kFrame + 1e-6) << "deactivated once sunk";
        EXPECT_FALSE(building.GetGameObject().ActiveSelf());
        EXPECT_NEAR(building.GetTransform().LocalPosition().y, seen.endHeight, 1e-3f);
        EXPECT_TRUE(seen.ruins->ActiveInHierarchy());
        EXPECT_EQ(seen.ruins->Parent(), nullptr);
    }
    EXPECT_EQ(watch.castleFalls, 1);
    for (size_t i = 0; i < castle->Buildings().size(); ++i) EXPECT_FALSE(store->HasKey(CastleHealthSaver::KeyOf(i)));
}

// The level's objects sit on the layers the content's table names, and the navmesh is baked
// from the ground and walked around the obstacles and the buildings of that table.
TEST_F(Level1Test, ObjectsUseTheNamedLayersOfTheContent) {
    for (const char* name : {"Ground", "Obstacle", "Building", "Enemy", "EnemyAttack", "Player", "PlayerAttack",
                             "PlayerRange", "Projectile"})
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    auto& surface = Get<NavMeshSurface>("NavMesh");
    EXPECT_EQ(surface.groundLayers, Layers::GetMask({"Ground"}));
    EXPECT_EQ(surface.obstacleLayers, Layers::GetMask({"Obstacle", "Building"}));
    EXPECT_EQ(scene->Find("Field/Ground")->Layer(), Layers::NameToLayer("Ground"));
    for (const char* rock : {"Field/RockWest", "Field/RockEast", "Field/Fence", "Field/Well"})
        EXPECT_EQ(scene->Find(rock)->Layer(), Layers::NameToLayer("Obstacle")) << rock;
    for (Building* building : castle->Buildings())
        EXPECT_EQ(building->GetGameObject().Layer(), Layers::NameToLayer("Building"));
    for (const char* pool : {"Pools/Goblins", "Pools/Orcs", "Pools/Trolls", "Pools/Bosses"}) {
        EnemyController& enemy = *Get<EnemyPool>(pool).Get();
        EXPECT_EQ(enemy.GetGameObject().Layer(), Layers::NameToLayer("Enemy")) << pool;
        auto* punching = enemy.GetComponent<PunchEnemyAttacker>();
        auto* boss = enemy.GetComponent<BossAttacker>();
        ASSERT_TRUE(punching || boss) << pool;
        for (TargetDetector* fist : punching ? punching->_targetDetectors : boss->_targetDetectors)
            EXPECT_EQ(fist->GetGameObject().Layer(), Layers::NameToLayer("EnemyAttack")) << pool;
    }
}

// A hero's work done by hand: every enemy is killed as soon as it is out. Each wave then
// completes in turn, and the boss wave sends its boss, with the boss row's health, only once its other enemies are dead, and completes when the boss dies.
TEST_F(Level1Test, EachWaveCompletesWhenItsEnemiesDieAndTheBossWaveEndsWithItsBoss) {
    BossWave& bossWave = Get<BossWave>("Waves/Wave3");
    std::vector<Wave*> waves = {&Get<Wave>("Waves/Wave1"), &Get<Wave>("Waves/Wave2"), &bossWave};
    std::vector<std::string> order;
    bossWave.BossSpawned.Add([&] { order.push_back("boss"); });
    auto killEveryoneOut = [&](bool spareTheBoss) {
        std::vector<EnemyController*> out;
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (auto* e = scene->Root(i).GetComponent<EnemyController>(); e && e->GetGameObject().ActiveInHierarchy())
                if (!(spareTheBoss && e == bossWave.Boss())) out.push_back(e);
        for (EnemyController* e : out) e->DamageReciever()->TakeDamage(DamageInfo(nullptr, e->DamageReciever()->Health(), 0));
    };
    double bossOutAt = -1, completedAt = -1;
    for (size_t w = 0; w < waves.size(); ++w) {
        SCOPED_TRACE(waves[w]->GetGameObject().Name());
        bool completed = false;
        waves[w]->Completed.Add([&, w] {
            completed = true;
            completedAt = Now();
            order.push_back("completed " + std::to_string(w + 1));
        });
        waves[w]->BeginSpawn();
        const double begun = Now();
        while (!completed && Now() - begun < kSiegeLimit) {
            engine.StepFrames(1);
            const bool bossOut = bossWave.Boss() && bossWave.Boss()->GetGameObject().ActiveInHierarchy();
            if (bossOut && bossOutAt < 0) bossOutAt = Now();
            // The boss is left alone for a second: the wave waits for it.
            killEveryoneOut(bossOut && Now() - bossOutAt < 1.0);
        }
        ASSERT_TRUE(completed);
        EXPECT_EQ(waves[w]->DiedEnemies(), waves[w]->EnemiesAmount());
        EXPECT_FLOAT_EQ(waves[w]->Progress(), 1.0f);
    }
    ASSERT_GE(bossOutAt, 0);
    EXPECT_GE(completedAt, bossOutAt + 1.0 - 1e-6) << "the boss wave completes when its boss dies";
    EXPECT_EQ(order, (std::vector<std::string>{"completed 1", "completed 2", "boss", "completed 3"}));
    ASSERT_NE(bossWave.Boss(), nullptr);
    const EnemyController& boss = *bossWave.Boss();
    EXPECT_NE(boss.GetComponent<BossAttacker>(), nullptr) << "a real boss, with its ultimate";
    EXPECT_EQ(boss.DamageReciever()->MaxHealth(), bossWave._boss.Health());
    EXPECT_GT(boss.DamageReciever()->MaxHealth(), 10 * bossWave._enemies.back().Health());
    for (Building* building : castle->Buildings()) EXPECT_FALSE(building->IsDestroyed());
}

}  // namespace
}  // namespace bulwark
