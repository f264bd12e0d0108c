/*
 * Walks an enemy into and out of a trigger volume and reads whether its "Model" child is active
 * after each move. A collider without an enemy goes in beside it, to show that the presenter copes
 * with other visitors. Positions are set directly, and the simulated second after each move gives
 * physics time to report the overlap.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "hud/EnemyVisibilityPresenter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/SiegeScene.h"

namespace bulwark {
namespace {

GameObject& ModelOf(const EnemyController& enemy) { return *enemy.GetGameObject().Find("Model"); }

// A trigger box over the west half of the field; enemies stand where they are put.
TEST(EnemyVisibilityPresenterTest, ShowsTheModelsOfEnemiesWalkingInAndHidesThemWalkingOut) {
    Engine engine;
    test::SiegeScene siege{engine};
    EnemyPool& pool = siege.AddPool();
    GameObject& volume = siege.scene.CreateObject("Reveal");
    // Centred on x = -10 and 20 wide, the box spans x from -20 to 0, so x = -8 is inside while 5
    // and 8 are outside.
    volume.GetTransform().SetPosition({-10, 0, 0});
    volume.AddComponent<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.size = {20, 6, 40};
    });
    volume.AddComponent<EnemyVisibilityPresenter>();
    GameObject& stranger = siege.scene.CreateObject("Barrel");
    stranger.GetTransform().SetPosition({5, 0, 0});
    stranger.AddComponent<CapsuleCollider>();

    EnemyController& enemy = siege.Spawn(pool, {5, 0, 0});
    engine.AdvanceSeconds(1);
    ModelOf(enemy).SetActive(false);  // hidden, as a level that reveals enemies would start them
    enemy.SetPosition({-8, 0, 0});
    stranger.GetTransform().SetPosition({-8, 0, 3});  // no enemy: ignored
    engine.AdvanceSeconds(1);
    EXPECT_TRUE(ModelOf(enemy).ActiveSelf());
    EXPECT_EQ(ModelOf(enemy).GetTransform().LocalScale(), Vector3::One());
    enemy.SetPosition({8, 0, 0});
    engine.AdvanceSeconds(1);
    EXPECT_FALSE(ModelOf(enemy).ActiveSelf());
}

}  // namespace
}  // namespace bulwark
