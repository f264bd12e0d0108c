/*
 * Plays short waves against a castle and watches the wave bar and its label. The fixture builds
 * the battlefield; MakeLevel then adds a wave, its controller and the HUD, and the tests begin
 * waves, kill or hit enemies and let time run. Kills and hits act at once while the bar animates
 * over the following frames, so many checks compare the value right after an event with the one
 * some tenths of a second later. A frame must be stepped between MakeLevel and BeginWave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "hud/CurrentWavePresenter.h"
#include "hud/WaveProgressPresenter.h"
#include "hud/WaveProgressView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "support/SiegeScene.h"
#include "waves/BossWave.h"
#include "waves/LevelLoaderSO.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

namespace bulwark {
namespace {

// A level with one wave (ordinary or boss), its controller, and the wave bar with its label
// inside it, animated linearly. Waves spawn their enemies 1 s after they begin.
class WaveHudTest : public ::testing::Test {
protected:
    // Prepares what all the levels share but makes no wave or HUD; a test must call MakeLevel
    // before it uses the controller, the bar or the label.
    WaveHudTest() {
        siege.BuildCastle({{0, 0, 15}}, 100000);
        orcs = &siege.AddPool({"Orc", 4.0f, 0.5f, 30});
        trolls = &siege.AddPool({"Troll", 2.0f, 1.0f, 100});
        portal = &siege.AddPortal("Portal", {0, 0, -12});
        loader._scenes = {1};
        GameObject& hero = siege.scene.CreateObject("Hero");
        hero.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
        player = &hero.AddComponent<PlayerController>();
        // Enemies are gathered in the order they spawn, so a test can reach them by index once the
        // spawn delay has passed.
        EnemyController::Spawned.Add([this](EnemyController* const& e) { enemies.push_back(e); });
    }

    // W is Wave or BossWave. The order matters: the controller takes the address of the wave, and
    // the HUD built last takes the controller, which must be set by then. The wave is returned so
    // that a boss test can fill in its boss before the first frame.
    template <class W>
    W& MakeLevel(std::vector<WaveEnemiesInfo> rows) {
        W& wave = siege.scene.CreateObject("Wave").AddComponent<W>([&](W& w) {
            w._enemies = std::move(rows);
            w._duration = 1.0f;
            w.portals = {portal};
        });
        controller = &siege.scene.CreateObject("Level").AddComponent<WavesController>([&](WavesController& c) {
            c._levelLoaderSO = &loader;
            c._waves = {&wave};
            c._playerController = player;
        });
        MakeHud();
        return wave;
    }

    // Builds the bar with its parts as children, so hiding or scaling barRect takes the icon,
    // slider, fills and label with it. The presenters are given their view and controller in the
    // initializers.
    void MakeHud() {
        GameObject& canvas = siege.scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& hud = siege.scene.CreateObject("WaveHud", &canvas);
        hud.AddComponent<RectTransform>();
        GameObject& bar = siege.scene.CreateObject("Bar", &hud);
        barRect = &bar.AddComponent<RectTransform>();
        icon = &siege.scene.CreateObject("BossIcon", &bar).AddComponent<Image>();
        slider = &siege.scene.CreateObject("Progress", &bar).AddComponent<Slider>([](Slider& s) { s.interactable = false; });
        follow = &siege.scene.CreateObject("Follow", &bar).AddComponent<Image>();
        health = &siege.scene.CreateObject("BossHealth", &bar).AddComponent<Image>();
        GameObject& label = siege.scene.CreateObject("Label", &bar);
        text = &label.AddComponent<Text>([](Text& t) { t.color = Color::White(); });
        label.AddComponent<CurrentWavePresenter>([&](CurrentWavePresenter& p) {
            p._waveField = text;
            p._bossWaveColor = Color::Red();
            p._wavesController = controller;
        });
        view = &hud.AddComponent<WaveProgressView>([&](WaveProgressView& v) {
            v._barParent = barRect;
            v._bossIcon = icon;
            v._waveProgressBar = slider;
            v._bossHPBar = health;
            v._followBar = follow;
            // With linear easing the value partway through an animation is a plain proportion,
            // which lets the boss test work out fills in the middle of one.
            v._barEase = v._followBarEase = Ease::Linear;
        });
        presenter = &hud.AddComponent<WaveProgressPresenter>([&](WaveProgressPresenter& p) {
            p._wavesController = controller;
            p._waveProgressView = view;
        });
    }

    // Damages without an attacker and leaves the enemy alive if it has health left, unlike
    // siege.Kill.
    void Hit(EnemyController& enemy, int32_t damage) {
        enemy.DamageReciever()->TakeDamage(DamageInfo(nullptr, damage, 0.5f));
    }
    // Looks at the bar's own active flag, not its scale: a bar that is still shrinking counts as
    // shown.
    bool BarShown() const { return barRect->GetGameObject().ActiveSelf(); }
    void Wait(float seconds) { engine.AdvanceSeconds(seconds); }
    // Two waves of one orc each; the first is begun, its orc killed, and `after` seconds pass.
    void EndFirstOfTwoOneOrcWaves(float after) {
        MakeLevel<Wave>({{orcs, 1, 30, 1, 1}});
        // The second wave joins the controller's list before the first frame is stepped, as the
        // first one did.
        controller->_waves.push_back(&siege.scene.CreateObject("Wave2").AddComponent<Wave>([&](Wave& w) {
            w._enemies = {{orcs, 1, 30, 1, 1}};
            w.portals = {portal};
        }));
        engine.StepFrames(1);
        controller->BeginWave();
        // Two seconds cover the 1 s spawn delay, so the orc is on the field.
        Wait(2);
        // A failed ASSERT leaves just this helper, not the test that called it, which is why
        // callers look at HasFatalFailure before going on.
        ASSERT_EQ(enemies.size(), 1u);
        siege.Kill(*enemies[0]);
        Wait(after);
    }

    // The siege is built on this engine, so the engine must be declared first.
    Engine engine;
    test::SiegeScene siege{engine};
    EnemyPool* orcs = nullptr;
    EnemyPool* trolls = nullptr;
    Portal* portal = nullptr;
    LevelLoaderSO loader;
    PlayerController* player = nullptr;
    WavesController* controller = nullptr;
    std::vector<EnemyController*> enemies;
    RectTransform* barRect = nullptr;
    Image* icon = nullptr;
    Slider* slider = nullptr;
    Image* follow = nullptr;
    Image* health = nullptr;
    Text* text = nullptr;
    WaveProgressView* view = nullptr;
    WaveProgressPresenter* presenter = nullptr;
};

TEST_F(WaveHudTest, AnOrdinaryWaveEmptiesTheSliderAsItsEnemiesDieAndTheBarGoesWhenItEnds) {
    MakeLevel<Wave>({{orcs, 8, 30, 1, 1}});
    engine.StepFrames(1);
    // The presenter hides the bar by the end of the first frame, before a wave has begun.
    EXPECT_FALSE(BarShown());
    controller->BeginWave();
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(health->GetGameObject().ActiveSelf());
    EXPECT_EQ(text->text, "WAVE 1");
    // Time for the bar to grow to full scale; the enemies have not spawned yet.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(barRect->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Wait(1.5f);
    ASSERT_EQ(enemies.size(), 8u);
    siege.Kill(*enemies[0]);
    // The first of eight deaths sets the target to 7/8 = 0.875, but no frame has passed yet.
    EXPECT_FLOAT_EQ(slider->Value(), 1) << "the slider animates, it does not jump";
    siege.Kill(*enemies[1]);
    // The second death completes the first animation at 0.875 and starts one towards 6/8 = 0.75,
    // reached within the next 0.3 s.
    EXPECT_FLOAT_EQ(slider->Value(), 0.875f) << "a death ends the animation of the one before";
    Wait(0.3f);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    // Six deaths without a frame between them: each cuts the previous animation short, and the
    // last one leads to 0.
    for (size_t i = 2; i < 8; ++i) siege.Kill(*enemies[i]);
    Wait(0.3f);
    EXPECT_NEAR(slider->Value(), 0, 1e-5f);
    // Together with the wait before it this makes 0.6 s since the last death, past the half second
    // after which the bar is gone.
    Wait(0.3f);
    EXPECT_FALSE(BarShown()) << "hidden half a second after the wave ended";
    EXPECT_EQ(barRect->GetTransform().LocalScale(), Vector3::Zero());
}

TEST_F(WaveHudTest, ABossWaveTurnsTheBarIntoTheBossHealthWithATrailingFollowBar) {
    // The count of 0 orcs leaves the boss as the wave's one enemy.
    BossWave& wave = MakeLevel<BossWave>({{orcs, 0, 30, 1, 1}});
    wave._boss = {trolls, 0, 100, 1, 1};
    engine.StepFrames(1);
    controller->BeginWave();
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf());
    // Until the boss spawns, the slider stays full and both health fills stay empty, and the label
    // still shows the ordinary number.
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FLOAT_EQ(health->FillAmount(), 0);
    EXPECT_FLOAT_EQ(follow->FillAmount(), 0);
    EXPECT_EQ(text->text, "WAVE 1");
    // Just past the 1 s spawn delay: the boss has arrived, which fills both bars and turns the
    // label red.
    Wait(1.05f);
    ASSERT_NE(wave.Boss(), nullptr);
    EXPECT_EQ(presenter->Boss(), wave.Boss());
    EXPECT_FLOAT_EQ(health->FillAmount(), 1);
    EXPECT_FLOAT_EQ(follow->FillAmount(), 1);
    EXPECT_EQ(text->text, "BOSS WAVE");
    EXPECT_EQ(text->GetColor(), Color::Red());
    Wait(0.3f);
    EXPECT_NEAR(slider->Value(), 0, 1e-5f);

    EnemyController& boss = *wave.Boss();
    Hit(boss, 40);  // 60 of 100 left
    Wait(0.125f);  // eight frames of 1/60 s
    // The health fill takes 0.25 s for the drop of 0.4 and the follow bar 0.5 s. After 8/60 s they
    // stand at about 0.787 and 0.893.
    EXPECT_NEAR(health->FillAmount(), 1 - 0.4f * (8 / 60.0f) / 0.25f, 1e-3f);
    EXPECT_NEAR(follow->FillAmount(), 1 - 0.4f * (8 / 60.0f) / 0.5f, 1e-3f);
    const float followBefore = follow->FillAmount();
    Hit(boss, 20);  // within 0.25 s: the health fill jumps to 0.6 first, the follow bar goes on from where it stood
    EXPECT_FLOAT_EQ(health->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(follow->FillAmount(), followBefore);
    // The health fill has run its full 0.25 s from 0.6 to 0.4, while the follow bar is halfway
    // through a new 0.5 s run from about 0.893, near 0.647.
    Wait(0.25f);
    EXPECT_NEAR(health->FillAmount(), 0.4f, 1e-4f);
    EXPECT_GT(follow->FillAmount(), 0.45f) << "the follow bar trails the health";
    Wait(0.3f);
    EXPECT_NEAR(follow->FillAmount(), 0.4f, 1e-4f);

    siege.Kill(boss);
    // The presenter lets go of the boss as soon as it dies, while the bar is still on its way out.
    EXPECT_EQ(presenter->Boss(), nullptr);
    Wait(0.6f);
    EXPECT_FALSE(BarShown());
}

TEST_F(WaveHudTest, DuringAFlurryOfHitsTheFollowBarStaysBehindAndClosesTheGapAfter) {
    BossWave& wave = MakeLevel<BossWave>({{orcs, 0, 30, 1, 1}});
    wave._boss = {trolls, 0, 100, 1, 1};
    engine.StepFrames(1);
    controller->BeginWave();
    Wait(1.05f);
    ASSERT_NE(wave.Boss(), nullptr);
    // Six hits of 10 take the boss from 100 to 40, hence 0.4 at the end. They come 0.1 s apart, so
    // neither the 0.25 s health animation nor the 0.5 s follow animation finishes before the next
    // hit.
    for (int i = 0; i < 6; ++i) {
        Hit(*wave.Boss(), 10);
        Wait(0.1f);
        EXPECT_GT(follow->FillAmount(), health->FillAmount() + 0.02f) << "hit " << i;
    }
    Wait(0.5f);
    EXPECT_NEAR(health->FillAmount(), 0.4f, 1e-4f);
    EXPECT_NEAR(follow->FillAmount(), 0.4f, 1e-4f);
}

TEST_F(WaveHudTest, TheLabelShowsTheRunningWaveNumberAtEachWave) {
    // 0.6 s is past the half second the bar needs to go, so the second wave starts from a hidden
    // bar.
    EndFirstOfTwoOneOrcWaves(0.6f);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(BarShown());
    controller->BeginWave();
    EXPECT_EQ(text->text, "WAVE 2");
}

TEST_F(WaveHudTest, AWaveBegunWhileTheLastBarStillShrinksShowsItsOwnNumber) {
    // 0.2 s falls inside the half second of hiding, so the second wave begins while the bar is
    // still going away.
    EndFirstOfTwoOneOrcWaves(0.2f);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(BarShown());
    controller->BeginWave();
    EXPECT_EQ(text->text, "WAVE 2");
    // Long enough for the first wave's hide to have run out; had it not been cancelled, the bar
    // would now be inactive or scaled down.
    Wait(0.6f);
    EXPECT_TRUE(BarShown()) << "the old hide does not take the new bar away";
    EXPECT_FLOAT_EQ(barRect->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace bulwark
