/*
 * Plays the opening of level 1 from the game's content and checks two parts of its HUD: the wave
 * bar and the markers that point to enemies off screen. The fixture loads the scene and records
 * spawned enemies through a static event; a test then begins the wave itself and lets simulated
 * time bring the enemies in. Marker positions are compared with the screen's edges, so the
 * resolution set before loading is part of the expectations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyController.h"
#include "hud/EnemyMarker.h"
#include "hud/EnemyMarkersCreator.h"
#include "hud/WaveProgressPresenter.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/ScreenSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "waves/WavesController.h"

namespace bulwark {
namespace {

constexpr const char* kBar = "LevelHud/Canvas/Gameplay/WaveHud/Bar";

// Level 1 from the game's content at the reference screen, its first wave begun.
class LevelHudContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event is static and outlives a test. Clearing it here drops handlers left by others,
        // and clearing it in TearDown drops the one below, which captures this fixture and would
        // otherwise be called after its end.
        EnemyController::ResetStaticEvents();
        engine.SetPrefsStore(&prefs);
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        LoadErrors errors;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, 1, errors)) << FormatErrors(errors);
        // Added before the first frame and before a wave begins, so that the list can be matched
        // one to one with the markers.
        EnemyController::Spawned.Add([this](EnemyController* const& e) { enemies.push_back(e); });
        engine.StepFrames(1);
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    GameObject& Find(const char* path) {
        GameObject* obj = engine.ActiveScene().Find(path);
        EXPECT_NE(obj, nullptr) << path;
        return *obj;
    }

    MemoryPrefsStore prefs;
    Engine engine;
    // Borrowed pointers, used here only for their number.
    std::vector<EnemyController*> enemies;
};

TEST_F(LevelHudContentTest, TheWaveBarShowsTheWaveAndEveryEnemyGetsAMarker) {
    EXPECT_FALSE(Find(kBar).ActiveSelf()) << "no bar before the first wave";
    Find("Level").GetComponent<WavesController>()->BeginWave();
    EXPECT_TRUE(Find(kBar).ActiveSelf());
    EXPECT_EQ(Find("LevelHud/Canvas/Gameplay/WaveHud/Bar/Label").GetComponent<Text>()->GetText(), "WAVE 1");
    EXPECT_FALSE(Find("LevelHud/Canvas/Gameplay/WaveHud/Bar/BossIcon").ActiveSelf());
    // The bar starts full, at 1, when the wave begins.
    EXPECT_FLOAT_EQ(Find("LevelHud/Canvas/Gameplay/WaveHud/Bar/Progress").GetComponent<Slider>()->Value(), 1);
    engine.AdvanceSeconds(6);
    ASSERT_FALSE(enemies.empty());
    const auto& markers = Find("LevelHud/Canvas/Gameplay/Markers").GetComponent<EnemyMarkersCreator>()->Markers();
    // Equal counts hold whether or not a marker is showing: an enemy in view still has one, with
    // its image switched off.
    EXPECT_EQ(markers.size(), enemies.size());
    for (const EnemyMarker* m : markers) EXPECT_EQ(&m->GetGameObject().Parent()->GetTransform(), &Find("LevelHud/Canvas/Gameplay/Markers").GetTransform());
}

// Enemies on screen and off it, some dead and made again: a marker that shows sits on the border.
TEST_F(LevelHudContentTest, EveryMarkerShownSitsOnTheScreensBorder) {
    Find("Level").GetComponent<WavesController>()->BeginWave();
    engine.AdvanceSeconds(13);
    const auto& markers = Find("LevelHud/Canvas/Gameplay/Markers").GetComponent<EnemyMarkersCreator>()->Markers();
    // Guards the loop below, which would pass without checking anything if there were no markers.
    ASSERT_GT(markers.size(), 5u);
    int shown = 0;
    for (const EnemyMarker* m : markers) {
        if (!m->_markerImage->Enabled()) continue;
        ++shown;
        const Vector3 p = m->GetComponent<RectTransform>()->anchoredPosition3D;
        const float border = m->_border;
        // Exact comparison suits positions clamped to the border: a marker held at the left has x
        // equal to the border itself, and one at the right has 1080 minus it. One matching edge is
        // enough, as the other coordinate may lie anywhere along that side.
        const bool onBorder = p.x == border || p.x == 1080 - border || p.y == border || p.y == 1920 - border;
        EXPECT_TRUE(onBorder) << "a marker shown at " << p.x << ", " << p.y;
    }
    EXPECT_LT(shown, static_cast<int>(markers.size())) << "enemies on screen have no marker";
}

}  // namespace
}  // namespace bulwark
