/*
 * Checks how a boss's fight is recorded: beaten when the boss is killed, not beaten when the run
 * ends, the castle falls or the scene is left while it is out. The fixture builds a small siege
 * with one boss wave, and BossOut begins that wave and waits for its boss. The observer takes in
 * changes through Update, so Run calls it after each stepped frame, and Finish closes a fight that
 * is still open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BossObserver.h"
#include "castle/Building.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/SiegeScene.h"
#include "waves/BossWave.h"

namespace bulwark {
namespace {

// A boss wave of no ordinary enemies: its boss comes out after the wave's duration.
class BossObserverTest : public ::testing::Test {
protected:
    BossObserverTest() {
        siege.BuildCastle({{0, 0, 15}}, 1000);
        EnemyPool& pool = siege.AddPool({"Troll", 2.0f, 1.0f, 60});
        wave = &siege.scene.CreateObject("Wave3").AddComponent<BossWave>([&](BossWave& w) {
            w._enemies = {{&pool, 0, 10, 1, 1}};
            w._duration = 1.0f;
            w._boss = {&pool, 1, 500, 5, 50};
        });
        bosses.Update(engine);
    }

    // The boss comes out and stays out a second.
    EnemyController& BossOut() {
        wave->BeginSpawn();
        // The wave lasts 1 second, so 2 seconds leave the boss out for about 1, the length the
        // first test expects to be recorded.
        Run(2);
        EXPECT_NE(wave->Boss(), nullptr);
        return *wave->Boss();
    }

    void Run(float seconds) {
        const double until = engine.GetTime().scaledTime + seconds;
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        while (engine.GetTime().scaledTime < until - 1e-6) {
            engine.StepFrames(1);
            bosses.Update(engine);
        }
    }

    // Declared before the siege, which is built on it and must be destroyed first.
    Engine engine;
    test::SiegeScene siege{engine};
    BossWave* wave = nullptr;
    BossObserver bosses;
};

TEST_F(BossObserverTest, ABossKilledIsBeatenAndOneStillStandingWhenTheRunEndsIsNot) {
    EXPECT_EQ(bosses.Summary(), "none");
    siege.Kill(BossOut());
    Run(0.5f);
    ASSERT_EQ(bosses.Bosses().size(), 1u);
    EXPECT_TRUE(bosses.Bosses()[0].beaten);
    EXPECT_EQ(bosses.Bosses()[0].name, "Troll");
    EXPECT_NEAR(bosses.Bosses()[0].seconds, 1.0, 0.05);
    std::vector<std::string> lines = bosses.TakeNewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("boss: level=1 name=Troll result=beaten seconds=", 0), 0u) << lines[0];
    EXPECT_TRUE(bosses.TakeNewLines().empty());

    // Begins the same wave again, so the list holds two Trolls: the first beaten, this one open
    // until Finish.
    BossOut();
    bosses.Finish();
    EXPECT_EQ(bosses.Summary(), "Troll:beaten,Troll:not_beaten");
    EXPECT_EQ(bosses.Report().size(), 2u);
    EXPECT_EQ(bosses.Report()[1]["beaten"], false);
}

TEST_F(BossObserverTest, ABossOutWhenTheCastleFallsIsNotBeaten) {
    BossOut();
    for (Building* building : siege.buildings) siege.Damage(*building, 100000);
    Run(0.5f);
    ASSERT_EQ(bosses.Bosses().size(), 1u);
    EXPECT_FALSE(bosses.Bosses()[0].beaten);
    bosses.Finish();
    EXPECT_EQ(bosses.Bosses().size(), 1u) << "nothing is closed twice";
}

TEST_F(BossObserverTest, ABossOutWhenTheLevelIsLeftIsNotBeaten) {
    BossOut();
    engine.LoadEmptyScene("Menu");
    // No frame is stepped and Finish is not called: one update after the scene change must close
    // the fight.
    bosses.Update(engine);
    ASSERT_EQ(bosses.Bosses().size(), 1u);
    EXPECT_FALSE(bosses.Bosses()[0].beaten);
    EXPECT_EQ(bosses.Summary(), "Troll:not_beaten");
}

}  // namespace
}  // namespace bulwark
