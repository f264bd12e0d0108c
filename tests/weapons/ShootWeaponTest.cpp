/*
 * Fires volleys from a bow wired by hand and counts or measures the projectiles in flight. A shot
 * enters through the attack events with a layer number, the bow answers if the layer is its own,
 * and it draws arrows from the pool. Tests set the pattern fields first, then activate the bow,
 * then usually call Track, since Flying reports only projectiles that Track has collected. Time
 * moves only when a test steps or advances the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "economy/LootInfo.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"
#include "weapons/RangeWeaponInfo.h"
#include "weapons/ShootAttackEvents.h"
#include "weapons/ShootWeapon.h"

namespace bulwark {
namespace {

// A bow on layer 2 shooting the game's arrows from a point at (0, 1, 0) facing +z, with no
// hero (so no finger ever holds it back). Every projectile it starts is written down.
class ShootWeaponTest : public ::testing::Test {
protected:
    ShootWeaponTest() {
        engine.SetPrefsStore(&prefs);
        loot._name = "TestBow";
        loot._upgradeValues = {50};
        info._lootInfo = &loot;
        info._attackLayer = 2;
        LoadErrors errors;
        const Template* arrow = engine.System<ContentLibrary>().Templates().Get("weapons/StormArrow", errors);
        EXPECT_NE(arrow, nullptr);
        pool = &scene.CreateObject("Arrows").AddComponent<AmmoPool>([arrow](AmmoPool& p) { p._prefab = arrow; });
        GameObject& model = scene.CreateObject("Model");
        events = &model.AddComponent<ShootAttackEvents>();
        GameObject& bowObject = scene.CreateObject("Bow");
        point = &scene.CreateObject("ShootPoint", &bowObject);
        point->GetTransform().SetPosition({0, 1, 0});
        // The bow stays inactive while it is wired, and each test activates it once the weapon
        // info holds the pattern it wants.
        bowObject.SetActive(false);
        bow = &bowObject.AddComponent<ShootWeapon>([this](ShootWeapon& w) {
            w._weaponInfo = &info;
            w._ammoPool = pool;
            w._attackEvents = events;
            w._shootPoint = point;
        });
        engine.StepFrames(1);
    }

    // Shoots on the layer and steps one frame; returns the projectiles in flight, oldest first.
    std::vector<Ammo*> Shoot(int layer) {
        events->Shoot(layer);
        engine.StepFrames(1);
        return Flying();
    }
    // The result follows the order of made, so it matches firing order only while the pool hands
    // projectiles out in the order Track received them. An arrow the pool creates after Track is
    // not seen here.
    std::vector<Ammo*> Flying() const {
        std::vector<Ammo*> flying;
        for (Ammo* a : made)
            if (a->GetGameObject().ActiveSelf()) flying.push_back(a);
        return flying;
    }
    void Track() {
        made.clear();
        // All 16 are taken before the first is ended, otherwise the pool could hand the same
        // projectile out again and made would hold duplicates. The largest volley test has 12 in
        // flight, so 16 is enough.
        for (int i = 0; i < 16; ++i) made.push_back(pool->Get());  // warm the pool and know its projectiles
        for (Ammo* a : made) a->DestroySelf();
    }
    // Heading in degrees around the vertical axis: 0 along +z and positive towards +x. A forward
    // of about (0.34, 0, 0.94) gives 20.
    static float Yaw(const Ammo* a) {
        const Vector3 f = a->GetTransform().Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    // Declaration order matters here. The scene is initialised from the engine, so the engine must
    // come before it, and the store, loot and info come first so that they outlive the engine that
    // uses them.
    MemoryPrefsStore prefs;
    LootInfo loot;
    RangeWeaponInfo info;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Range");
    AmmoPool* pool = nullptr;
    ShootAttackEvents* events = nullptr;
    GameObject* point = nullptr;
    ShootWeapon* bow = nullptr;
    std::vector<Ammo*> made;
};

TEST_F(ShootWeaponTest, VolleyPatternsFireTheirCountOnlyOnTheirOwnLayer) {
    struct Case {
        bool doubleArrow, triangle, doubleShoot;
        size_t first, total;
    };
    // A double arrow multiplies the count by 2 and the triangle by 3, giving 2 * 3 = 6 together. A
    // double shoot leaves the first count alone and adds an equal volley later, hence 6 and then
    // 12.
    for (const Case& c : {Case{false, false, false, 1, 1}, Case{true, false, false, 2, 2},
                          Case{false, true, false, 3, 3}, Case{true, true, false, 6, 6},
                          Case{true, true, true, 6, 12}}) {
        info._doubleArrow = c.doubleArrow;
        info._triangleShoot = c.triangle;
        info._doubleShoot = c.doubleShoot;
        info._secondShootDelay = 0.2f;
        bow->GetGameObject().SetActive(true);
        Track();
        EXPECT_TRUE(Shoot(3).empty());  // the crossbow's layer
        EXPECT_EQ(Shoot(2).size(), c.first);
        // Long enough for the second volley at 0.2 s, yet short enough that the first, with its
        // 0.7 s flight, is still up and counted in the total.
        engine.AdvanceSeconds(0.25f);
        EXPECT_EQ(Flying().size(), c.total) << c.doubleArrow << c.triangle << c.doubleShoot;
        bow->GetGameObject().SetActive(false);
        engine.AdvanceSeconds(1);  // every projectile has ended
    }
}

TEST_F(ShootWeaponTest, PairsAreAUnitApartAndTheFanTurnsBothWays) {
    info._doubleArrow = true;
    // The value is the distance of each arrow from the centre line, so 0.5 to either side makes
    // the gap of 1 checked below.
    info._distanceBetweenArrows = 0.5f;
    info._triangleShoot = true;
    info._triangleDegrees = 20;
    bow->GetGameObject().SetActive(true);
    Track();
    events->Shoot(2);
    std::vector<Ammo*> volley;
    engine.StepFrames(1);
    for (Ammo* a : Flying()) volley.push_back(a);
    ASSERT_EQ(volley.size(), 6u);
    // Firing order is the centre pair, then the pair turned by +20 degrees, then the one turned by
    // -20.
    const float yaws[] = {0, 0, 20, 20, -20, -20};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(Yaw(volley[i]), yaws[i], 0.01f) << i;
    // Right of the centre line first, then left; one unit apart, each pair across its own line.
    for (size_t i = 0; i < 6; i += 2) {
        // The gap points from the second arrow of a pair to the first. No part of it along the
        // flight direction means they fly side by side, and a positive part along Right puts the
        // first on the right. The frame already flown does not matter, as both moved equally on
        // parallel lines.
        const Vector3 gap = volley[i]->GetTransform().Position() - volley[i + 1]->GetTransform().Position();
        EXPECT_NEAR(gap.Magnitude(), 1, 1e-3f) << i;
        EXPECT_NEAR(Vector3::Dot(gap, volley[i]->GetTransform().Forward()), 0, 1e-3f) << i;
        EXPECT_GT(Vector3::Dot(gap, volley[i]->GetTransform().Right()), 0) << i;
    }
    std::set<float> offsets;
    for (Ammo* a : volley) offsets.insert(a->CurrentDamageInfo().DamageOffset());
    EXPECT_GT(offsets.size(), 1u);  // every projectile rolled its own damage
}

TEST_F(ShootWeaponTest, PuttingTheBowAwayDropsTheSecondVolley) {
    info._doubleShoot = true;
    info._secondShootDelay = 0.5f;
    bow->GetGameObject().SetActive(true);
    Track();
    EXPECT_EQ(Shoot(2).size(), 1u);
    // No frame passes between the two calls, so the pending volley has to be dropped by the switch
    // itself; a check of the active state when the delay runs out would find the bow active again.
    bow->GetGameObject().SetActive(false);
    bow->GetGameObject().SetActive(true);
    engine.AdvanceSeconds(0.9f);  // the first has ended (0.7 s); a second fired at 0.5 s would fly on
    EXPECT_EQ(bow->PendingVolleys(), 0u);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ShootWeaponTest, ShotsReuseEndedProjectiles) {
    bow->GetGameObject().SetActive(true);
    for (int i = 0; i < 20; ++i) {
        events->Shoot(2);
        engine.AdvanceSeconds(0.2f);
    }
    // At most four arrows overlap, since 0.7 / 0.2 = 3.5, so the bound of 5 leaves one spare.
    // Track is not called because it would create 16 by itself.
    EXPECT_LE(pool->Created(), 5);  // a 0.7 s flight every 0.2 s
}

}  // namespace
}  // namespace bulwark
