/*
 * Checks two visuals tied to shooting. The first test drives a hero scene with key presses and
 * reads the quiver's renderer after each weapon change. The second builds a bare scene with a
 * pool, a shooter and an orc, launches one arrow and compares where the hit effect played with the
 * tip position noted at the moment of collision.
 */
#include <gtest/gtest.h>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/input/SyntheticInput.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/HeroScene.h"
#include "support/PhysicsScene.h"
#include "support/TempDir.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoDestroyEffect.h"
#include "weapons/AmmoPool.h"

namespace bulwark {
namespace {

TEST(QuiverTest, ShowsOnlyWhileTheBowIsHeld) {
    TempDir dir;
    HeroScene run(dir);
    auto* quiver = run.Player().Find("Model/Quiver")->GetComponent<MeshRenderer>();
    run.GetEngine().StepFrames(2);
    EXPECT_FALSE(quiver->Enabled());  // the sword is held
    run.Press(static_cast<int>(Key::Alpha4));
    run.GetEngine().StepFrames(2);
    EXPECT_TRUE(quiver->Enabled());
    run.Press(static_cast<int>(Key::Alpha1));
    run.GetEngine().StepFrames(2);
    EXPECT_FALSE(quiver->Enabled());
}

// The arrow template's hit effect stays in the world and plays where the arrow's tip was.
TEST(AmmoDestroyEffectTest, PlaysAtTheTipWhenTheProjectileCollides) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Hit");
    LoadErrors errors;
    // The arrow is fetched from the content library rather than built by hand, so the test covers
    // how the shipped template is wired to its effect.
    const Template* t = engine.System<ContentLibrary>().Templates().Get("weapons/StormArrow", errors);
    ASSERT_NE(t, nullptr);
    auto& pool = scene.CreateObject("Pool").AddComponent<AmmoPool>([t](AmmoPool& p) { p._prefab = t; });
    auto& shooter = scene.CreateObject("Shooter").AddComponent<CharacterAttacker>();
    GameObject& orc = MakeCapsule(scene, "Orc", {0, 0, 6}, 0.5f, 2, false, Layers::NameToLayer("Enemy"));
    orc.AddComponent<DamageReciever>();
    Ammo* ammo = pool.Get();
    ASSERT_NE(ammo, nullptr);
    ammo->GetTransform().SetPosition({0, 1, 0});
    ammo->Init(DamageInfo(&shooter, 1, 0), false);
    AmmoDestroyEffect* effect = nullptr;
    // Only root objects are searched, so an effect still parented to the arrow would leave the
    // pointer null and stop the test.
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* e = scene.Root(i).GetComponent<AmmoDestroyEffect>()) effect = e;
    ASSERT_NE(effect, nullptr);  // left the projectile when it woke
    Vector3 tip;
    // The tip is noted inside the collision event, because the arrow is inactive by the time the
    // checks run.
    ammo->Collided.Add([&] { tip = effect->_playPoint->GetTransform().Position(); });
    engine.AdvanceSeconds(0.5f);
    EXPECT_FALSE(ammo->GetGameObject().ActiveSelf());
    EXPECT_TRUE(effect->_effect->IsPlaying());
    EXPECT_NEAR(Vector3::Distance(effect->_effect->GetTransform().Position(), tip), 0, 1e-4f);
    // The arrow starts at z = 0 and the orc stands at z = 6, so a value above 4 rules out an
    // effect played at the launch point.
    EXPECT_GT(tip.z, 4);
}

}  // namespace
}  // namespace bulwark
