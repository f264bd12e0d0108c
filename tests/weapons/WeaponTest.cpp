/*
 * Tests a melee weapon's damage rolls and its hit window. Damage starts from the loot's upgrade
 * value, which Worth sets, and the weapon info's spread and crit fields shape it into a
 * DamageInfo. Hits arrive in two ways: physics steps let the blade's detector find an orc, or a
 * test calls Attack directly. Either way they count only between StartAttack and EndAttack.
 */
#include <gtest/gtest.h>

#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "economy/LootInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/sdk/HapticsService.h"
#include "platform/sdk/RecordingHaptics.h"
#include "services/VibrationController.h"
#include "support/PhysicsScene.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {
namespace {

// A blade on a weapon whose item is worth `value` at its first level.
class WeaponTest : public ::testing::Test {
protected:
    WeaponTest() {
        engine.SetPrefsStore(&prefs);
        engine.System<PhysicsWorld>().SetLayers(LayerTable{});
        loot._name = "TestBlade";
        info._lootInfo = &loot;
        GameObject& hero = scene.CreateObject("Hero");
        events = &hero.AddComponent<MelleAttackEvents>();
        // The hero is inactive while the blade is attached and the weapon is wired, and is
        // activated last, so the weapon starts with its info, detector and events in place.
        hero.SetActive(false);
        GameObject& blade = MakeBox(scene, "Blade", {0, 1, 1}, {2, 2, 2}, true);
        blade.SetParent(&hero);
        detector = &blade.AddComponent<TargetDetector>();
        weapon = &hero.AddComponent<MeleeWeapon>([this](MeleeWeapon& w) {
            w._weaponInfo = &info;
            w._targetDetector = detector;
            w._melleAttackEvents = events;
            w.vibrationOnAttack = false;
        });
        hero.SetActive(true);
    }
    // Replaces the whole list with one level. It may be called after the weapon is active, because
    // the info refers to this same loot object.
    void Worth(float value) { loot._upgradeValues = {value}; }

    MemoryPrefsStore prefs;
    LootInfo loot;
    WeaponInfo info;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Blade");
    MelleAttackEvents* events = nullptr;
    TargetDetector* detector = nullptr;
    MeleeWeapon* weapon = nullptr;
};

TEST_F(WeaponTest, NormalHitsSpreadAroundTheDamageAndSayWhere) {
    Worth(100);
    info._damageOffset = 0.1f;
    int low = 0, high = 0;
    for (int i = 0; i < 400; ++i) {
        const DamageInfo hit = weapon->CreateDamageInfo(false);
        ASSERT_GE(hit.Damage(), 90);
        ASSERT_LE(hit.Damage(), 110);
        // The offset is the place of the roll within the spread, from 0 to 1, and the result is
        // truncated. With 100 and a spread of 0.1, an offset of 0.25 gives 95 and 0.5 gives 100.
        EXPECT_EQ(hit.Damage(), static_cast<int>(90 + 20 * hit.DamageOffset())) << hit.DamageOffset();
        EXPECT_FALSE(hit.IsCrit());
        low += hit.Damage() < 95;
        high += hit.Damage() > 105;
    }
    // For an even roll, damage below 95 needs an offset under 0.25, about 100 of 400 hits, and
    // damage above 105 needs 0.8 or more, about 80. The limit of 40 leaves wide room for chance.
    EXPECT_GT(low, 40);  // the whole spread is used
    EXPECT_GT(high, 40);
}

TEST_F(WeaponTest, CritRollsAndForcedCrits) {
    struct Case {
        float chance;
        bool forced;
        int lowest, highest;
        float offset;  // -1: anywhere in the spread
        bool crit;
    };
    // The spread is left at its default here, so the bounds of 90 and 110 hold only while that
    // default is no wider than a tenth.
    Worth(100);
    info._critDamageIncrease = 2;
    // A real crit deals exactly 100 * 2 = 200 with offset 0. Forcing works even at a chance of
    // 0.01, but at a chance of 0 a forced hit keeps normal damage and its spread while still being
    // marked as a crit.
    for (const Case& c : {Case{1, false, 200, 200, 0, true}, Case{0.01f, true, 200, 200, 0, true},
                          Case{0, true, 90, 110, -1, true}, Case{0, false, 90, 110, -1, false}}) {
        info._critChance = c.chance;
        for (int i = 0; i < 50; ++i) {
            const DamageInfo hit = weapon->CreateDamageInfo(c.forced);
            EXPECT_GE(hit.Damage(), c.lowest) << c.chance << " " << c.forced;
            EXPECT_LE(hit.Damage(), c.highest) << c.chance << " " << c.forced;
            if (c.offset >= 0) {
                EXPECT_EQ(hit.DamageOffset(), c.offset);
            }
            EXPECT_EQ(hit.IsCrit(), c.crit) << c.chance << " " << c.forced;
            EXPECT_EQ(hit.PushPower(), info._pushPower);
        }
    }
}

TEST_F(WeaponTest, DamageTruncatesTheUpgradeValue) {
    Worth(49.9f);
    info._damageOffset = 0.1f;
    EXPECT_EQ(info.Damage(), 49);
    // A tenth of the damage is 4.9, or 4.99 if taken from the untruncated value, and either one
    // truncates to 4. Rounding would give 5 here and 50 above.
    EXPECT_EQ(info.DamageChangeValue(), 4);
    EXPECT_EQ(weapon->Damage(), 49);
}

TEST_F(WeaponTest, BladeHitsOncePerSwingAndOnlyInsideTheWindow) {
    Worth(10);
    info._damageOffset = 0;
    GameObject& orc = MakeCapsule(scene, "Orc", {0, 0, 8}, 0.5f, 2, false);
    DamageReciever& health = orc.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
    StepPhysics(engine);
    orc.GetTransform().SetPosition({0, 0, 1});  // touches the blade outside a swing
    StepPhysics(engine, 2);
    EXPECT_EQ(health.Health(), 100);
    events->StartAttack();  // the orc overlaps the blade as it opens
    // The overlap lasts through all three steps but costs one hit, 100 - 10 = 90. The next
    // StartAttack allows the same orc to be hit again.
    StepPhysics(engine, 3);
    EXPECT_EQ(health.Health(), 90);
    events->EndAttack();
    StepPhysics(engine, 2);
    events->StartAttack();
    StepPhysics(engine, 2);
    EXPECT_EQ(health.Health(), 80);
    events->EndAttack();
    weapon->GetGameObject().SetActive(false);  // a weapon put away hears no swing
    weapon->GetGameObject().SetActive(true);
    // Calling Attack directly bypasses the detector, so the unchanged health shows that the weapon
    // itself refuses hits outside a swing.
    weapon->Attack(&health);
    EXPECT_EQ(health.Health(), 80);
}

TEST_F(WeaponTest, HitsVibrateOnlyWhenTheWeaponSaysSo) {
    // The controller's state is shared beyond this fixture, so it is reset both before and after
    // the test to keep an earlier vibration from throttling a later one.
    VibrationController::ResetState();
    RecordingHaptics haptics;
    engine.System<HapticsService>().SetSdk(&haptics);
    Worth(10);
    info._damageOffset = 0;
    // The orc stands far from the blade, so the two direct Attack calls are the only hits. Both
    // land within one swing, taking 100 to 80, so the once-per-swing limit does not apply to
    // direct calls.
    GameObject& orc = MakeCapsule(scene, "Orc", {0, 0, 30}, 0.5f, 2, false);
    DamageReciever& health = orc.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
    events->StartAttack();
    weapon->Attack(&health);
    EXPECT_EQ(haptics.Count(), 0u);
    weapon->vibrationOnAttack = true;
    engine.AdvanceSeconds(0.1f);  // past the vibration's own throttle
    weapon->Attack(&health);
    EXPECT_EQ(haptics.Count(), 1u);
    EXPECT_EQ(health.Health(), 80);
    // The recorder is a local while the engine belongs to the fixture and outlives it, so the
    // service must let go of the pointer before the test returns.
    engine.System<HapticsService>().SetSdk(nullptr);
    VibrationController::ResetState();
}

}  // namespace
}  // namespace bulwark
