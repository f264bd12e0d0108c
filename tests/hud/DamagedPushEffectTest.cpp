/*
 * Checks that a surviving target is shoved away from whoever hit it, and that the shipped
 * templates are wired for this. The fixture puts an enemy on a navigation floor and records where
 * it stands; a test then deals damage, lets a second of game time pass and measures the
 * displacement from that record. The last test works on content instead: it instantiates templates
 * by name and looks at the effect's references without dealing any damage.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyMover.h"
#include "hud/DamagedPushEffect.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

// An enemy of 100 health standing at the origin of a baked floor, and an attacker 4 units south
// of it and raised (the push stays flat whatever the height).
class DamagedPushEffectTest : public ::testing::Test {
protected:
    DamagedPushEffectTest() : scene(engine.LoadEmptyScene("Push")) {
        test::BakeFlatFloor(scene);
        GameObject& enemy = scene.CreateObject("Enemy");
        enemy.AddComponent<NavMeshAgent>();
        enemy.AddComponent<EnemyMover>();
        holder = &enemy.AddComponent<DamageReciever>();
        holder->health = 100;
        enemy.AddComponent<DamagedPushEffect>();
        GameObject& hitter = scene.CreateObject("Hero");
        hitter.GetTransform().SetPosition({0, 3, -4});
        attacker = &hitter.AddComponent<CharacterAttacker>();
        engine.StepFrames(1);
        // Taken after the first frame, so that any settling on the floor is not counted as a push.
        start = holder->GetTransform().Position();
    }

    Vector3 Moved() const { return holder->GetTransform().Position() - start; }

    Engine engine;
    Scene& scene;
    DamageReciever* holder = nullptr;
    CharacterAttacker* attacker = nullptr;
    Vector3 start;
};

TEST_F(DamagedPushEffectTest, AHitWithPushPowerShovesTheTargetAwayFromTheAttacker) {
    holder->TakeDamage(DamageInfo(attacker, 10, 0.5f, 3, false));
    engine.AdvanceSeconds(1);
    // Push power is the distance covered. From the attacker at (0, 3, -4) the raw direction is (0,
    // -3, 4); left unflattened, it would give 2.4 along z and 1.8 downwards instead of a full 3
    // along z.
    EXPECT_NEAR(Moved().z, 3.0f, 1e-2f);
    EXPECT_NEAR(Moved().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Moved().y, 0.0f, 1e-3f);
}

// One hit that must not push; each row used below has a single reason for that, with the other
// conditions for a push met.
struct Unpushed {
    const char* name;
    int32_t damage;
    float pushPower;
    bool withAttacker;
};

TEST_F(DamagedPushEffectTest, NoPushWithoutPowerOnALethalHitOrWithoutAnAttacker) {
    // The rows share one holder, so the order matters: two hits of 10 leave 80 health, and the hit
    // of 100 kills, which is why it comes last.
    for (const Unpushed& c : {Unpushed{"push power 0", 10, 0, true}, Unpushed{"no attacker", 10, 5, false},
                              Unpushed{"lethal hit", 100, 5, true}}) {
        SCOPED_TRACE(c.name);
        start = holder->GetTransform().Position();
        holder->TakeDamage(DamageInfo(c.withAttacker ? attacker : nullptr, c.damage, 0.5f, c.pushPower, false));
        engine.AdvanceSeconds(1);
        EXPECT_NEAR(Moved().Magnitude(), 0.0f, 1e-3f);
    }
}

// Everything the hero's pushing weapons and the yeti's blow can hit carries the effect, bound to
// its own mover and health.
TEST(DamagedPushEffectContent, EveryMovingHealthHolderTemplateCarriesThePush) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Templates");
    for (const std::string name : {"enemies/Goblin", "enemies/Orc", "enemies/Troll", "enemies/TrollBoss", "player/Hero",
                                   "castle/MeleeGuardian", "castle/BowGuardian", "castle/CrossbowGuardian"}) {
        SCOPED_TRACE(name);
        LoadErrors errors;
        const Template* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        ASSERT_TRUE(t && errors.empty()) << FormatErrors(errors);
        GameObject& object = scene.Instantiate(*t);
        // Searched for below the root too, since the effect may sit on a child; the health it is
        // bound to must then be the one on that same object.
        DamagedPushEffect* push = object.GetComponentInChildren<DamagedPushEffect>();
        ASSERT_NE(push, nullptr);
        EXPECT_NE(push->_moveHandler, nullptr);
        EXPECT_EQ(push->_damageReciever, push->GetComponent<DamageReciever>());
    }
}

}  // namespace
}  // namespace bulwark
