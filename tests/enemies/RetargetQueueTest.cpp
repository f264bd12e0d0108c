#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "enemies/RetargetQueue.h"
#include "platform/core/Engine.h"
#include "support/SiegeScene.h"

namespace bulwark {
namespace {

class RetargetQueueTest : public ::testing::Test {
protected:
    // `n` enemies in a row before building 0, all punching it; the others stand further off.
    std::vector<EnemyController*> Crowd(int n) {
        EnemyPool& pool = siege.AddPool();
        std::vector<EnemyController*> enemies;
        for (int i = 0; i < n; ++i) {
            const float x = -5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(n);
            enemies.push_back(&siege.Spawn(pool, {x, 0, 4}));
            enemies.back()->ChooseTarget();
        }
        return enemies;
    }
    DamageReciever* Of(int building) { return siege.buildings[static_cast<size_t>(building)]->DamageReciever(); }
    // Enemies no longer after the fallen building 0.
    size_t Chosen(const std::vector<EnemyController*>& enemies) {
        return static_cast<size_t>(std::count_if(enemies.begin(), enemies.end(),
                                                 [&](EnemyController* e) { return e->Target() != Of(0); }));
    }

    Engine engine;
    test::SiegeScene siege{engine};
};

TEST_F(RetargetQueueTest, AFallenBuildingsCrowdChoosesInTurnOverAFewFramesEachTheNearestStanding) {
    siege.BuildCastle({{0, 0, 8}, {-14, 0, 12}, {14, 0, 12}});
    const std::vector<EnemyController*> enemies = Crowd(100);
    std::vector<float> spawnedAt;
    for (EnemyController* e : enemies) {
        ASSERT_EQ(e->Target(), Of(0));
        spawnedAt.push_back(e->GetTransform().Position().x);
    }
    siege.Damage(*siege.buildings[0], 1000);
    // The first few choose on the spot, as a lone enemy does; the rest wait in line.
    EXPECT_EQ(Chosen(enemies), RetargetQueue::kAtOnce);
    EXPECT_TRUE(enemies.back()->ChoosingAgain());
    const size_t waiting = enemies.size() - RetargetQueue::kAtOnce;
    const size_t perFrame = (waiting + RetargetQueue::kFrames - 1) / RetargetQueue::kFrames;
    for (size_t frame = 1; frame <= RetargetQueue::kFrames; ++frame) {
        engine.StepFrames(1);
        const size_t chosen = std::min(enemies.size(), RetargetQueue::kAtOnce + frame * perFrame);
        EXPECT_EQ(Chosen(enemies), chosen) << "frame " << frame;
        // First come, first served: those who chose are the first in the building's list.
        for (size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i]->Target() != Of(0), i < chosen) << i;
    }
    // Each chose from where it stood then: those well off the middle the building on their side.
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_FALSE(enemies[i]->ChoosingAgain());
        if (std::abs(spawnedAt[i]) > 2.5f) EXPECT_EQ(enemies[i]->Target(), Of(spawnedAt[i] < 0 ? 1 : 2)) << i;
        else EXPECT_TRUE(enemies[i]->Target() == Of(1) || enemies[i]->Target() == Of(2)) << i;
    }
}

TEST_F(RetargetQueueTest, AWaitingEnemyThatChoseDiedOrLostTheCastleMeanwhileLeavesTheLineWithoutChoosing) {
    siege.BuildCastle({{0, 0, 8}, {14, 0, 12}});
    const std::vector<EnemyController*> enemies = Crowd(30);
    DamageReciever& hero = siege.scene.CreateObject("Hero").AddComponent<DamageReciever>(
        [](DamageReciever& r) { r.health = 20; });
    siege.Damage(*siege.buildings[0], 1000);
    EnemyController& sentElsewhere = *enemies[20];
    EnemyController& killed = *enemies[21];
    ASSERT_TRUE(sentElsewhere.ChoosingAgain());
    ASSERT_TRUE(killed.ChoosingAgain());
    sentElsewhere.ChooseTarget(&hero);
    siege.Kill(killed);
    engine.StepFrames(static_cast<int>(RetargetQueue::kFrames));
    EXPECT_EQ(sentElsewhere.Target(), &hero);
    EXPECT_FALSE(killed.ChoosingAgain());
    EXPECT_EQ(killed.Target(), Of(0));  // the dead keep what they had
    EXPECT_EQ(enemies[29]->Target(), Of(1));

    // The last building falls while part of its crowd still waits for its first one's fall.
    siege.Damage(*siege.buildings[0], 0);
    siege.buildings[0]->Repair();
    for (EnemyController* e : enemies)
        if (e != &sentElsewhere && e != &killed) e->ChooseTarget(Of(0));
    siege.Damage(*siege.buildings[0], 1000);
    ASSERT_GT(siege.castle->Retargets().Waiting(), 0u);
    siege.Damage(*siege.buildings[1], 1000);
    engine.StepFrames(static_cast<int>(RetargetQueue::kFrames));
    for (EnemyController* e : enemies) {
        if (e == &sentElsewhere || e == &killed) continue;
        EXPECT_FALSE(e->HasTarget());
        EXPECT_FALSE(e->ChoosingAgain());
    }
    EXPECT_EQ(siege.castle->Retargets().Waiting(), 0u);
}

}  // namespace
}  // namespace bulwark
