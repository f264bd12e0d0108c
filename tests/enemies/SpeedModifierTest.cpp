/*
 * Checks that a SpeedModifier slows whatever it is put on and gives back the multiplier it found
 * there. Init hands it an owner, a target and a value; it remembers the target's multiplier as
 * DefaultValue and puts its own in place. Ending it restores the remembered one, and the component
 * is gone a frame later. An EnemyMover and a NavAgentMove serve as targets.
 */
#include <gtest/gtest.h>

#include <functional>

#include "enemies/EnemyMover.h"
#include "enemies/NavAgentMove.h"
#include "enemies/SpeedModifier.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

class SpeedModifierTest : public ::testing::Test {
protected:
    SpeedModifierTest() : scene(engine.LoadEmptyScene("Web")) {
        test::BakeFlatFloor(scene);
        web = &scene.CreateObject("Web").GetTransform();
        GameObject& enemy = scene.CreateObject("Enemy");
        enemy.AddComponent<NavMeshAgent>();
        mover = &enemy.AddComponent<EnemyMover>();
    }

    // The modifier is added to the target's own object and does nothing to the speed until Init;
    // both movers are passed as MoveHandler. The web's transform is the owner.
    SpeedModifier& Slow(MoveHandler& target, float value) {
        auto& modifier = target.GetGameObject().AddComponent<SpeedModifier>();
        modifier.Init(web, &target, value);
        return modifier;
    }

    Engine engine;
    Scene& scene;
    Transform* web = nullptr;
    EnemyMover* mover = nullptr;
};

TEST_F(SpeedModifierTest, SlowsTheEnemyAndDisableRestoresItsSpeedAndGoes) {
    Transform& house = scene.CreateObject("House").GetTransform();
    // 15 units leave the enemy still walking at full pace after a second, so its velocity can be
    // compared with 5 x 0.7 = 3.5.
    house.SetPosition({15, 0, 0});
    mover->Init(&house);
    SpeedModifier& modifier = Slow(*mover, 0.7f);
    EXPECT_FLOAT_EQ(mover->SpeedModifier(), 0.7f);
    EXPECT_FLOAT_EQ(mover->Agent()->Speed(), 3.5f);
    EXPECT_EQ(modifier.Owner(), web);
    EXPECT_EQ(modifier.Target(), mover);
    EXPECT_FLOAT_EQ(modifier.DefaultValue(), 1.0f);
    engine.AdvanceSeconds(1);
    EXPECT_NEAR(mover->Agent()->Velocity().Magnitude(), 3.5f, 0.05f);

    modifier.Disable();
    EXPECT_FLOAT_EQ(mover->SpeedModifier(), 1.0f);
    EXPECT_FLOAT_EQ(mover->Agent()->Speed(), 5.0f);
    // The speed is back at once, but the component is looked for only after a frame has passed.
    engine.StepFrames(1);
    EXPECT_EQ(mover->GetGameObject().GetComponent<SpeedModifier>(), nullptr);
}

TEST_F(SpeedModifierTest, ChangeValuesKeepsTheMultiplierToRestore) {
    mover->ModifySpeed(0.5f);
    SpeedModifier& modifier = Slow(*mover, 0.7f);
    EXPECT_FLOAT_EQ(modifier.DefaultValue(), 0.5f);
    // The new value replaces the old one and does not multiply with it: the speed is 5 x 0.3 =
    // 1.5. The remembered 0.5 must stay; taking the current 0.7 instead would leave the target at
    // the wrong speed after Disable.
    modifier.ChangeValues(web, 0.3f);
    EXPECT_FLOAT_EQ(modifier.ModifyValue(), 0.3f);
    EXPECT_FLOAT_EQ(mover->Agent()->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(modifier.DefaultValue(), 0.5f);
    modifier.Disable();
    EXPECT_FLOAT_EQ(mover->SpeedModifier(), 0.5f);
    EXPECT_FLOAT_EQ(mover->Agent()->Speed(), 2.5f);
}

// However the modifier stops, the hero gets its multiplier back, once.
TEST_F(SpeedModifierTest, EndingTheModifierInAnyWayRestoresOnce) {
    struct Case {
        const char* how;
        std::function<void(SpeedModifier&)> end;
    };
    const Case cases[] = {
        {"disabled", [](SpeedModifier& m) { m.SetEnabled(false); }},
        {"destroyed", [](SpeedModifier& m) { Destroy(m); }},
        {"object deactivated", [](SpeedModifier& m) { m.GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject& hero = scene.CreateObject("Hero");
        hero.AddComponent<NavMeshAgent>();
        auto& move = hero.AddComponent<NavAgentMove>();
        SpeedModifier& modifier = Slow(move, 0.7f);
        int changed = 0;
        // The listener is added after the slowing, so that change is not counted. A second
        // restore, say on removal after disabling, would make the count 2 by the end of the frame.
        move.SpeedModifyChanged.Add([&] { ++changed; });
        c.end(modifier);
        engine.StepFrames(1);
        EXPECT_FLOAT_EQ(move.SpeedModifier(), 1.0f);
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(hero.GetComponent<SpeedModifier>(), nullptr);
    }
}

}  // namespace
}  // namespace bulwark
