/*
 * Runs waves in a small siege scene and checks when enemies appear, where they come out, which
 * deaths count and when a wave ends. The fixture listens to the static Spawned event and keeps the
 * enemies in order of creation, with times grouped by pool, so tests can pick whom to kill.
 * MakeWave builds a plain or boss wave from table rows, and Record writes its events and the
 * deaths into one list to compare their order. Record is called before BeginSpawn, because the
 * order of subscription decides the order in that list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/SiegeScene.h"
#include "waves/BossWave.h"
#include "waves/Portal.h"
#include "waves/Wave.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

// A castle, two enemy pools, two portals, and every enemy creation written down with its time.
class WaveTest : public ::testing::Test {
protected:
    WaveTest() {
        siege.BuildCastle({{0, 0, 15}});
        poolA = &siege.AddPool({"Orc", 4.0f, 0.5f, 30});
        poolB = &siege.AddPool({"Troll", 2.0f, 1.0f, 60});
        portals = {&siege.AddPortal("PortalWest", {-12, 0, -12}), &siege.AddPortal("PortalEast", {12, 0, -12})};
        EnemyController::Spawned.Add([this](EnemyController* const& e) {
            // While Spawned is raised the enemy is still a child of its pool's object, so the
            // parent's name tells the pool. Later the parent is gone, as the first test checks.
            created[e->GetGameObject().Parent()->Name()].push_back(Time::TimeSinceStart());
            enemies.push_back(e);
        });
    }

    template <class W = Wave>
    W& MakeWave(std::vector<WaveEnemiesInfo> rows, float duration, bool withPortals = true) {
        GameObject& go = siege.scene.CreateObject("Wave1");
        // Away from the origin and both portals, so an enemy that comes out at the wave itself can
        // be told apart.
        go.GetTransform().SetPosition({0, 0, -5});
        return go.AddComponent<W>([&](W& w) {
            w._enemies = std::move(rows);
            w._duration = duration;
            if (withPortals) w.portals = portals;
        });
    }

    void Record(Wave& wave) {
        wave.Started.Add([this] { calls.push_back("Started"); });
        wave.Completed.Add([this] { calls.push_back("Completed"); });
        EnemyController::Died.Add([this](EnemyController* const& e) {
            calls.push_back("Died " + std::string(e->GetGameObject().Name()));
        });
    }

    std::map<std::string, std::vector<float>> created;  // pool name -> times
    std::vector<EnemyController*> enemies;
    Calls calls;
    Engine engine;
    test::SiegeScene siege{engine};
    EnemyPool* poolA = nullptr;
    EnemyPool* poolB = nullptr;
    std::vector<Portal*> portals;
};

// Times to the millisecond: frames of 1/60 s land on whole seconds within float error.
std::vector<int> Millis(const std::vector<float>& seconds) {
    std::vector<int> out;
    // Rounding matters here: a plain cast would turn 2.9999998 s into 2999 instead of 3000.
    for (float s : seconds) out.push_back(static_cast<int>(std::lround(s * 1000.0f)));
    return out;
}

TEST_F(WaveTest, RowsSpawnSideBySideSpreadOverTheDurationAfterTheDelay) {
    // A row holds pool, amount, health, damage and coins. Each row spreads its own amount over the
    // duration: 6 s / 3 gives an orc every 2 s, 6 s / 2 a troll every 3 s, both starting after the
    // 1 s delay.
    Wave& wave = MakeWave({{poolA, 3, 40, 6, 11}, {poolB, 2, 90, 8, 25}}, 6.0f);
    wave.BeginSpawn();
    engine.AdvanceSeconds(7);
    EXPECT_EQ(Millis(created["OrcPool"]), (std::vector<int>{1000, 3000, 5000}));
    EXPECT_EQ(Millis(created["TrollPool"]), (std::vector<int>{1000, 4000}));
    ASSERT_EQ(enemies.size(), 5u);
    EXPECT_EQ(wave.EnemiesAmount(), 5);
    for (EnemyController* e : enemies) {
        const bool orc = e->GetGameObject().Name() == "Orc";
        SCOPED_TRACE(e->GetGameObject().Name());
        // The row's values replace those the pool was set up with: 30 health for orcs and 60 for
        // trolls.
        EXPECT_EQ(e->DamageReciever()->Health(), orc ? 40 : 90);
        EXPECT_EQ(e->DamageReciever()->MaxHealth(), orc ? 40 : 90);
        EXPECT_EQ(e->GetComponent<CharacterAttacker>()->Damage(), orc ? 6 : 8);
        EXPECT_EQ(e->CoinsReward(), orc ? 11 : 25);
        EXPECT_TRUE(e->HasTarget());
        EXPECT_EQ(e->GetGameObject().Parent(), nullptr);
    }
}

TEST_F(WaveTest, EnemiesComeOutAtARandomPortalsSpawnPointFacingItsWay) {
    // Just the east portal is turned, so the way an enemy faces reveals which portal it came from.
    portals[1]->GetTransform().SetEulerAngles({0, 90, 0});
    EnemyPool& statues = siege.AddPool({"Statue", 0.0f, 0.5f, 30});  // they stay where they come out
    // Twelve enemies in 0.5 s after the 1 s delay are all out by 1.5 s, well within the 120 frames
    // (2 s) stepped below.
    Wave& wave = MakeWave({{&statues, 12, 10, 1, 1}}, 0.5f);
    std::vector<int> perPortal(2, 0);
    wave.BeginSpawn();
    // Where each enemy stands in the frame it appears, before it walks.
    for (int frame = 0; frame < 120; ++frame) {
        // Enemies from this index on were created in the frame just stepped.
        const size_t before = enemies.size();
        engine.StepFrames(1);
        for (size_t i = before; i < enemies.size(); ++i) {
            const Vector3 at = enemies[i]->GetTransform().Position();
            for (size_t p = 0; p < portals.size(); ++p) {
                const Vector3 point = portals[p]->SpawnPoint().Position();
                // The portals stand 24 apart, so a tolerance of 0.3 can never count one enemy for
                // both.
                if (std::abs(at.x - point.x) < 0.3f && std::abs(at.z - point.z) < 0.3f) ++perPortal[p];
            }
        }
    }
    // A sum of 12 means no enemy came out anywhere else; the two checks after it mean that the
    // choice varies.
    EXPECT_EQ(perPortal[0] + perPortal[1], 12);
    EXPECT_GT(perPortal[0], 0);
    EXPECT_GT(perPortal[1], 0);
    for (EnemyController* e : enemies) {
        const bool east = e->GetTransform().Position().x > 0;
        EXPECT_NEAR(e->GetTransform().EulerAngles().y, east ? 90.0f : 0.0f, 0.5f);
    }
}

TEST_F(WaveTest, CompletesOnTheLastDeathWithProgressFromZeroToOne) {
    Wave& wave = MakeWave({{poolA, 3, 10, 1, 1}, {poolB, 2, 10, 1, 1}}, 2.0f);
    Record(wave);
    wave.BeginSpawn();
    // Progress starts with the wave, not with the first enemy, which comes a second later.
    EXPECT_EQ(wave.Progress(), 0.0f);
    engine.AdvanceSeconds(3);
    ASSERT_EQ(enemies.size(), 5u);
    for (size_t i = 0; i < 4; ++i) siege.Kill(*enemies[i]);
    // Four of five deaths give 4 / 5 = 0.8. The total spans both rows.
    EXPECT_FLOAT_EQ(wave.Progress(), 0.8f);
    EXPECT_EQ(calls.back(), "Died " + enemies[3]->GetGameObject().Name());
    siege.Kill(*enemies[4]);
    EXPECT_EQ(wave.Progress(), 1.0f);
    EXPECT_EQ(wave.DiedEnemies(), 5);
    // Rows interleave (Orc at 1, 1.67, 2.33 s; Troll at 1, 2 s); this test's recorder of deaths
    // subscribed before the wave did, so it hears the fifth death just before the wave completes.
    EXPECT_EQ(calls, (Calls{"Started", "Died Orc", "Died Troll", "Died Orc", "Died Troll", "Died Orc", "Completed"}));
}

TEST_F(WaveTest, DeathsOfEnemiesFromElsewhereCountWhileTheWaveListens) {
    // Both enemies exist before the wave does and belong to no row of it; they differ in whether
    // they die before or after it begins.
    EnemyController& stranger = siege.Spawn(*poolB, {5, 0, 0});
    EnemyController& earlier = siege.Spawn(*poolB, {-5, 0, 0});
    siege.Kill(earlier);  // before the wave begins: not counted
    Wave& wave = MakeWave({{poolA, 2, 10, 1, 1}}, 1.0f);
    Record(wave);
    wave.BeginSpawn();
    // Dies during the delay, before the wave has spawned anything, and still takes one of the two
    // deaths the wave needs.
    siege.Kill(stranger);
    EXPECT_EQ(wave.DiedEnemies(), 1);
    engine.AdvanceSeconds(2);
    // Counted from the end of the list, since enemies that did not come from the wave may stand
    // before its own. This second death completes the wave with one of its orcs still alive.
    siege.Kill(*enemies.back());
    EXPECT_EQ(wave.DiedEnemies(), 2);
    EXPECT_EQ(calls.back(), "Completed");
    // Completed: later deaths are not counted.
    siege.Kill(*enemies[enemies.size() - 2]);
    EXPECT_EQ(wave.DiedEnemies(), 2);
}

TEST_F(WaveTest, ABossWaveSpawnsItsBossAfterTheLastDeathAndCompletesOnlyWhenTheBossDies) {
    auto& wave = MakeWave<BossWave>({{poolA, 2, 10, 1, 1}}, 1.0f);
    // The amount of 0 does not matter for a boss: one is spawned regardless, with the row's
    // health, damage and coins.
    wave._boss = {poolB, 0, 200, 9, 50};
    Record(wave);
    wave.BossSpawned.Add([&] { calls.push_back("BossSpawned"); });
    wave.BeginSpawn();
    engine.AdvanceSeconds(2);
    ASSERT_EQ(enemies.size(), 2u);
    siege.Kill(*enemies[0]);
    siege.Kill(*enemies[1]);
    // The boss exists as soon as the second death has been handled, with no frame stepped in
    // between.
    ASSERT_NE(wave.Boss(), nullptr);
    EnemyController& boss = *wave.Boss();
    EXPECT_EQ(boss.DamageReciever()->Health(), 200);
    EXPECT_EQ(boss.GetComponent<CharacterAttacker>()->Damage(), 9);
    EXPECT_EQ(boss.CoinsReward(), 50);
    EXPECT_TRUE(boss.HasTarget());
    // Time passing with the boss alive must not complete the wave.
    engine.AdvanceSeconds(1);
    EXPECT_EQ(calls, (Calls{"Started", "Died Orc", "Died Orc", "BossSpawned"}));
    siege.Kill(boss);
    // Completed comes before the recorded death here, the other way round from a plain wave, so
    // the end of a boss wave does not wait for the recorder's turn at Died.
    EXPECT_EQ(calls, (Calls{"Started", "Died Orc", "Died Orc", "BossSpawned", "Completed", "Died Troll"}));
    EXPECT_EQ(wave.DiedEnemies(), 2) << "the boss's own death is not counted";
}

// With no death to wait for, the end of the spawn delay takes its place: the plain wave completes
// and the boss wave brings out its boss. The 3 s duration plays no part.
TEST_F(WaveTest, TablesOfNoEnemiesEndAfterTheDelay) {
    auto& plain = MakeWave({{poolA, 0, 10, 1, 1}}, 3.0f);
    auto& boss = MakeWave<BossWave>({{poolA, 0, 10, 1, 1}}, 3.0f);
    boss._boss = {poolB, 0, 100, 1, 1};
    int completed = 0;
    float bossAt = -1;
    plain.Completed.Add([&] { ++completed; });
    boss.BossSpawned.Add([&] { bossAt = Time::TimeSinceStart(); });
    plain.BeginSpawn();
    boss.BeginSpawn();
    // With zero enemies a plain division would be 0 / 0, which is not a number; the result has to
    // be 0.
    EXPECT_EQ(plain.Progress(), 0.0f);
    // Stops short of the 1 s delay; the next step goes past it to 1.1 s.
    engine.AdvanceSeconds(0.9f);
    EXPECT_EQ(completed, 0);
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(bossAt, 1.0f, 1e-3f);
    EXPECT_NE(boss.Boss(), nullptr);
}

TEST_F(WaveTest, AWaveWithoutPortalsSaysSoAndSpawnsWhereItStands) {
    Wave& wave = MakeWave({{poolA, 1, 10, 1, 1}}, 1.0f, false);
    Record(wave);
    LogCapture log;
    wave.BeginSpawn();
    // The missing portals are an error in the log but do not stop the wave, which raises Started
    // all the same.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot begin wave Wave1! Assign PORTALS!"));
    EXPECT_EQ(calls, Calls{"Started"});
    engine.AdvanceSeconds(1.0f);
    ASSERT_EQ(enemies.size(), 1u);
    const Vector3 at = enemies[0]->GetTransform().Position();
    // The tolerance leaves room for a step the enemy may already have taken from (0, 0, -5).
    EXPECT_NEAR(at.x, 0, 0.2f);
    EXPECT_NEAR(at.z, -5, 0.2f);
}

TEST_F(WaveTest, PortalsOpenWhenTheWaveBeginsAndCloseWhenItEnds) {
    for (Portal* p : portals) EXPECT_FALSE(p->GetGameObject().ActiveSelf()) << "closed until a wave begins";
    Wave& wave = MakeWave({{poolA, 1, 10, 1, 1}}, 1.0f);
    wave.BeginSpawn();
    for (Portal* p : portals) {
        EXPECT_TRUE(p->GetGameObject().ActiveSelf());
        // Active but still at zero size: the portal opens at once and grows over the following
        // frames.
        EXPECT_EQ(p->GetTransform().LocalScale().x, 0.0f);
    }
    engine.AdvanceSeconds(1.1f);
    for (Portal* p : portals) EXPECT_FLOAT_EQ(p->GetTransform().LocalScale().y, 1.0f);
    // The only enemy's death ends the wave, and that is what starts the portals closing. Checks at
    // 0.25 s and 0.55 s fall on either side of the end of the shrink.
    siege.Kill(*enemies.at(0));
    engine.AdvanceSeconds(0.25f);
    EXPECT_TRUE(portals[0]->GetGameObject().ActiveSelf()) << "still shrinking";
    engine.AdvanceSeconds(0.3f);
    for (Portal* p : portals) EXPECT_FALSE(p->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace bulwark
