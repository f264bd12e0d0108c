/*
 * Checks what a hit does to a fighter's looks: materials flash to an impact colour and back, and a
 * critical hit also plays a particle burst placed towards the attacker. The fixture wires a target
 * by hand with round numbers so that colours and positions can be computed, while the content test
 * hits the game's own templates. Both go through the damage receiver, which the effects react to,
 * and advance the engine to sample the flash near its peak and after its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "hud/CritEffect.h"
#include "hud/DamagedImpactEffect.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// A holder of 100 health at (2, 0, 3) with a three-material renderer that flashes white for
// 0.1 s each way, a crit burst, and an attacker straight north of it.
class HitEffectsTest : public ::testing::Test {
protected:
    // The scene reference comes from the engine, which works because the engine is declared first
    // and members are initialised in that order.
    HitEffectsTest() : scene(engine.LoadEmptyScene("Hits")) {
        scene.BeginBuild();  // the fields are set before the effects wake, as content sets them
        GameObject& target = scene.CreateObject("Target");
        target.GetTransform().SetPosition({2, 0, 3});
        holder = &target.AddComponent<DamageReciever>();
        holder->health = 100;
        renderer = &target.AddComponent<MeshRenderer>();
        // Three different colours, so a flash that restored the first material's colour to the
        // others would fail.
        renderer->materials = {Material{Color::Red()}, Material{Color::Green()}, Material{Color::Blue()}};
        DamagedImpactEffect& flash = target.AddComponent<DamagedImpactEffect>();
        flash._renderer = renderer;
        flash._impactColor = Color::White();
        flash._ease = Ease::Linear;
        burst = &scene.CreateObject("Burst").AddComponent<ParticleSystem>();
        burst->GetGameObject().SetParent(&target);
        crit = &target.AddComponent<CritEffect>();
        crit->_effect = burst;
        GameObject& hitter = scene.CreateObject("Hero");
        // Seen from the target, the attacker is 10 north and 5 up. The height matters to the crit
        // test, which expects it not to tilt the direction of the burst.
        hitter.GetTransform().SetPosition({2, 5, 13});
        attacker = &hitter.AddComponent<CharacterAttacker>();
        scene.EndBuild(false);
        engine.StepFrames(1);
    }

    void Hit(bool isCrit = false) { holder->TakeDamage(DamageInfo(attacker, 5, 0.5f, 0, isCrit)); }
    Color ColorOf(int i) const { return renderer->materials[i].color; }

    Engine engine;
    Scene& scene;
    DamageReciever* holder = nullptr;
    MeshRenderer* renderer = nullptr;
    ParticleSystem* burst = nullptr;
    CritEffect* crit = nullptr;
    CharacterAttacker* attacker = nullptr;
};

TEST_F(HitEffectsTest, AHitFlashesEveryMaterialAndEachGoesBackToItsOwnColour) {
    Hit();
    engine.AdvanceSeconds(0.1f);
    for (int i = 0; i < 3; ++i) ExpectColor(ColorOf(i), Color::White());
    // 0.25 s in total, past the 0.2 s that the way to white and back takes.
    engine.AdvanceSeconds(0.15f);
    ExpectColor(ColorOf(0), Color::Red());
    ExpectColor(ColorOf(1), Color::Green());
    ExpectColor(ColorOf(2), Color::Blue());
}

TEST_F(HitEffectsTest, TwoHitsInQuickSuccessionBothFlashAndEndAtTheDefaultColour) {
    Hit();
    engine.AdvanceSeconds(0.05f);
    // The second hit lands halfway to white, when red's green channel is near 0.5. A flash that
    // took that mixed colour as its resting colour would end on pink instead of red.
    Hit();
    engine.AdvanceSeconds(0.08f);
    // Green is 0 in red and 1 in white, so this channel alone tells how far the flash has gone.
    EXPECT_GT(ColorOf(0).g, 0.5f);  // still flashing
    engine.AdvanceSeconds(0.3f);
    ExpectColor(ColorOf(0), Color::Red());
}

TEST_F(HitEffectsTest, ACritPlaysTheBurstOnTheAttackersSideRaised) {
    Hit(false);
    EXPECT_FALSE(burst->IsPlaying());
    Hit(true);
    EXPECT_TRUE(burst->IsPlaying());
    const Vector3 p = burst->GetTransform().Position();
    // The burst belongs one unit from the target towards the attacker on the ground, and one unit
    // up: (2, 0, 3) becomes (2, 1, 4). Had the attacker's height counted in the direction, the
    // step along z would be 10 / sqrt(125), about 0.89, and z would miss 4.
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 4, 1e-4f);
}

// The game's enemies, bosses and hero flash on every hit; enemies and bosses also spark on crits.
TEST(HitEffectsContent, EveryFighterFlashesWhenHitAndEnemiesSparkOnCrits) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Templates");
    GameObject& hitter = scene.CreateObject("Hero");
    CharacterAttacker& attacker = hitter.AddComponent<CharacterAttacker>();
    for (const std::string name : {"enemies/Goblin", "enemies/Orc", "enemies/Troll", "enemies/TrollBoss", "bosses/Golem",
                                   "bosses/Spider", "bosses/Yeti", "player/Hero"}) {
        SCOPED_TRACE(name);
        LoadErrors errors;
        const Template* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        ASSERT_TRUE(t && errors.empty()) << FormatErrors(errors);
        GameObject& object = scene.Instantiate(*t);
        DamageReciever* holder = object.GetComponentInChildren<DamageReciever>();
        ASSERT_NE(holder, nullptr);
        std::vector<DamagedImpactEffect*> flashes = object.GetComponentsInChildren<DamagedImpactEffect>();
        ASSERT_GE(flashes.size(), 2u);
        // A copy and not a reference, because the material's colour changes during the flash and
        // is compared with this value twice.
        const Color before = flashes[0]->_renderer->materials[0].color;
        // One critical hit serves both halves of the test: the flash, and the spark checked at the
        // end of the pass.
        holder->TakeDamage(DamageInfo(&attacker, 1, 0.5f, 0, true));
        engine.AdvanceSeconds(0.08f);
        EXPECT_NE(flashes[0]->_renderer->materials[0].color, before);
        engine.AdvanceSeconds(0.2f);
        ExpectColor(flashes[0]->_renderer->materials[0].color, before);
        for (DamagedImpactEffect* flash : flashes) EXPECT_EQ(flash->ImpactPlayers().size(), 1u);
        CritEffect* crit = object.GetComponent<CritEffect>();
        // The hero leaves before the crit checks, so the effect pointer may be null for it without
        // failing.
        if (name == "player/Hero") continue;  // nothing deals the hero critical hits
        ASSERT_NE(crit, nullptr);
        ASSERT_NE(crit->_effect, nullptr);
        // By now 0.28 s have passed since the hit, so the burst must have emitted particles that
        // live at least that long.
        EXPECT_GT(crit->_effect->ParticleCount(), 0);
    }
}

}  // namespace
}  // namespace bulwark
