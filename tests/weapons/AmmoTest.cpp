/*
 * Fires pooled projectiles and checks how a flight ends: by running out, at a wall or at an enemy,
 * with or without a trail that lingers. Fire takes a projectile from its pool, places it and
 * starts it with Init; when it ends it goes back to the pool and may be handed out again as the
 * same object. Most checks therefore concern state that could leak into the next flight, and
 * whether the return happens exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "support/PhysicsScene.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"
#include "weapons/ParticleAmmo.h"
#include "weapons/ThrowableAmmo.h"

namespace bulwark {
namespace {

// The game's three projectile templates in pools, flying along +z from (0, 1, 0) over open
// ground; targets are enemy capsules, walls obstacle boxes.
class AmmoTest : public ::testing::Test {
protected:
    AmmoTest() { shooter = &scene.CreateObject("Shooter").AddComponent<CharacterAttacker>(); }

    AmmoPool& Pool(const std::string& name) {
        LoadErrors errors;
        const Template* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        EXPECT_NE(t, nullptr) << name;
        // Null is reported above but still passed on, so a misspelt template name shows up there
        // first.
        return scene.CreateObject(name).AddComponent<AmmoPool>([t](AmmoPool& p) { p._prefab = t; });
    }
    Ammo& Fire(AmmoPool& pool, int damage = 7, const Vector3& from = {0, 1, 0}) {
        Ammo* ammo = pool.Get();
        EXPECT_NE(ammo, nullptr);
        // Position and rotation are set before Init because a reused projectile still stands where
        // its last flight ended.
        ammo->GetTransform().SetPosition(from);
        ammo->GetTransform().SetRotation(Quaternion::Identity());
        ammo->Init(DamageInfo(shooter, damage, 0), false);
        return *ammo;
    }
    DamageReciever& Enemy(const Vector3& at, int health = 100) {
        GameObject& go = MakeCapsule(scene, "Orc", at, 0.5f, 2, false, Layers::NameToLayer("Enemy"));
        return go.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
    }
    static bool Stored(AmmoPool& pool, Ammo& ammo) {
        int n = 0;
        // Counts entries instead of stopping at the first, so a projectile put back twice fails
        // the check.
        for (Ammo* a : pool.Stored()) n += a == &ammo;
        return n == 1 && !ammo.GetGameObject().ActiveSelf();
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Flight");
    CharacterAttacker* shooter = nullptr;
};

TEST_F(AmmoTest, GliderThatTouchesNothingEndsAtItsFullReachAndGoesBack) {
    AmmoPool& pool = Pool("weapons/StormArrow");
    Ammo& ammo = Fire(pool);
    ammo._speed = 20;
    ammo._maxLifetime = 1.5f;
    // Fire has already started the flight with the template's values; this second Init starts it
    // again with the new speed and lifetime. Its reach is 20 * 1.5 = 30.
    ammo.Init(DamageInfo(shooter, 7, 0), false);
    engine.AdvanceSeconds(1.45f);
    EXPECT_TRUE(ammo.GetGameObject().ActiveSelf());
    Vector3 last;
    ammo.Collided.Add([&] { last = ammo.GetTransform().Position(); });
    engine.AdvanceSeconds(0.1f);
    EXPECT_TRUE(Stored(pool, ammo));
    // The projectile ends on the full distance itself, not a frame's travel short of it or beyond.
    EXPECT_NEAR(ammo.GetTransform().Position().z, 30, 1e-3f);
    // The handler would have stored a z near 30; the zero it began with shows that it never ran.
    EXPECT_EQ(last.z, 0);  // ending by itself is no collision
}

TEST_F(AmmoTest, WallEndsAGliderAtOnceAndAnEnemyIsHitFirst) {
    for (const char* kind : {"weapons/StormArrow", "weapons/Bolt"}) {
        AmmoPool& pool = Pool(kind);
        GameObject& wall = MakeBox(scene, "Wall", {0, 1, 5}, {4, 4, 0.5f}, false, Layers::NameToLayer("Obstacle"));
        Ammo& toWall = Fire(pool);
        engine.AdvanceSeconds(0.5f);
        EXPECT_TRUE(Stored(pool, toWall)) << kind;
        // The wall is centred on z = 5 and 0.5 thick, so its far face is at 5.25; 0.3 is allowed
        // on top.
        EXPECT_LT(toWall.GetTransform().Position().z, 5.25f + 0.3f) << kind;  // it never got through
        // The wall stands in front of the enemy, so it has to go before the second shot.
        wall.SetActive(false);

        DamageReciever& orc = Enemy({0, 0, 6});
        Ammo& toOrc = Fire(pool, 9);
        std::vector<std::string> seen;
        toOrc.Collided.Add([&] {
            seen.push_back("collided health " + std::to_string(orc.Health()) +
                           (toOrc.GetGameObject().ActiveSelf() ? " flying" : " ended"));
        });
        engine.AdvanceSeconds(0.5f);
        // One entry means one call. By then the damage is done (100 - 9 = 91) and the projectile
        // is already inactive.
        EXPECT_EQ(seen, std::vector<std::string>{"collided health 91 ended"}) << kind;
        // Clears the line of fire for the next kind, which flies the same path.
        orc.GetGameObject().SetActive(false);
    }
}

TEST_F(AmmoTest, ThrownProjectileTakenAgainStartsFromRest) {
    AmmoPool& pool = Pool("weapons/Bolt");
    Ammo& first = Fire(pool);
    engine.AdvanceSeconds(0.1f);
    ASSERT_GT(first.GetComponent<Rigidbody>()->Velocity().Magnitude(), 10);
    first.DestroySelf();
    // Speed is cleared when the projectile is put back, not when it is next taken.
    EXPECT_EQ(first.GetComponent<Rigidbody>()->Velocity(), Vector3::Zero());
    Ammo* again = pool.Get();
    // The projectile just returned is the one handed out, so the checks below look at a reused
    // body.
    ASSERT_EQ(again, &first);
    EXPECT_EQ(again->GetComponent<Rigidbody>()->Velocity(), Vector3::Zero());
    engine.StepFrames(3);  // not started: it only falls
    // Three frames of falling add far less than 2, while speed kept from the last flight would be
    // above 10.
    EXPECT_LT(again->GetComponent<Rigidbody>()->Velocity().Magnitude(), 2);
}

TEST_F(AmmoTest, LingeringTrailHitsAgainButTheProjectileGoesBackOnce) {
    AmmoPool& pool = Pool("weapons/Arrow");
    // The cast relies on this template making a ParticleAmmo, the kind whose trail outlives its
    // first hit.
    auto& arrow = static_cast<ParticleAmmo&>(Fire(pool, 5));
    DamageReciever& a = Enemy({0, 0, 3});
    // Stands behind the first enemy, so it is reached after the ending has begun.
    DamageReciever& b = Enemy({0, 0, 4.5f});
    int collided = 0;
    arrow.Collided.Add([&] { ++collided; });
    engine.AdvanceSeconds(0.25f);  // through both while the trail lingers (0.3 s)
    EXPECT_EQ(a.Health(), 95);
    EXPECT_EQ(b.Health(), 95);
    // Two enemies with two calls each make 4.
    EXPECT_EQ(collided, 4);  // twice per contact
    EXPECT_TRUE(arrow.IsEnding());
    EXPECT_TRUE(arrow.GetGameObject().ActiveSelf());
    engine.AdvanceSeconds(0.3f);
    EXPECT_TRUE(Stored(pool, arrow));
    // The trail effect has to be attached to its projectile again, or the next flight would go
    // without it.
    EXPECT_EQ(arrow._effect->GetTransform().Parent(), &arrow.GetTransform());
}

TEST_F(AmmoTest, EndingNeverActsOnAProjectileHandedOutAnew) {
    AmmoPool& pool = Pool("weapons/Arrow");
    auto& arrow = static_cast<ParticleAmmo&>(Fire(pool));
    Enemy({0, 0, 3});
    engine.AdvanceSeconds(0.15f);
    ASSERT_TRUE(arrow.IsEnding());
    // Asked for while the first ending is still running, so its own wait would run out later.
    arrow.DestroySelf();  // a second ending, later than the first
    // Steps frame by frame to catch the return as it happens, giving up after 60 frames; a longer
    // wait would let the second ending run out unnoticed.
    for (int frame = 0; frame < 60 && !Stored(pool, arrow); ++frame) engine.StepFrames(1);
    ASSERT_TRUE(Stored(pool, arrow));  // the first ending is over; the second would still count
    // Fired from x = 20, clear of the enemy at x = 0, so a hit cannot be what ends this flight.
    Ammo& again = Fire(pool, 7, {20, 1, 0});
    ASSERT_EQ(&again, &arrow);
    engine.AdvanceSeconds(0.3f);
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());  // no earlier ending cut the new flight short
    EXPECT_TRUE(again.IsFlying());
}

}  // namespace
}  // namespace bulwark
