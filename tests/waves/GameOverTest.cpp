/*
 * Checks how CanvasesManager swaps the HUDs for the win or lose panel. The fixture wires the
 * canvases in an empty scene and steps one frame, so a test starts in the state of play and then
 * calls the manager as the end of a level would. A win shows at once, a loss waits for the
 * two-second timer, and whichever end comes first in a scene decides the panel.
 */
#include <gtest/gtest.h>

#include "foundation/IntValue.h"
#include "foundation/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "waves/CanvasesManager.h"
#include "waves/GameOverCanvas.h"

namespace bulwark {
namespace {

// A gameplay HUD, a common HUD and a game-over canvas with its two panels; a two-second
// show timer.
class GameOverTest : public ::testing::Test {
protected:
    GameOverTest() {
        scene = &engine.LoadEmptyScene("Level");
        two._value = 2;
        gameplay = &scene->CreateObject("Gameplay");
        common = &scene->CreateObject("Common");
        GameObject& over = scene->CreateObject("GameOver");
        win = &scene->CreateObject("Win", &over).AddComponent<RectTransform>();
        lose = &scene->CreateObject("Lose", &over).AddComponent<RectTransform>();
        enemies = &scene->CreateObject("Enemies", &win->GetGameObject()).AddComponent<Text>();
        bosses = &scene->CreateObject("Bosses", &win->GetGameObject()).AddComponent<Text>();
        timer = &scene->CreateObject("ShowTimer", &over).AddComponent<Timer>([&](Timer& t) { t._timerValue = &two; });
        // Sits on the parent of both panels, so neither can show while this object is inactive.
        canvas = &over.AddComponent<GameOverCanvas>([&](GameOverCanvas& c) {
            c._winPanel = win;
            c._losePanel = lose;
            c._enemiesAmountField = enemies;
            c._bossAmountField = bosses;
            c._scaleDuration = 0.5f;
            c._enemiesAmount = 40;
            c._counterDuration = 1.0f;
            c._showTimer = timer;
        });
        manager = &scene->CreateObject("Canvases").AddComponent<CanvasesManager>([&](CanvasesManager& m) {
            m._gameOver = canvas;
            m._gameplay = gameplay;
            m._common = common;
        });
        engine.StepFrames(1);
    }

    // Looks at the whole parent chain: a panel that is active itself still counts as not shown
    // under an inactive canvas.
    bool Shown(RectTransform* panel) { return panel->GetGameObject().ActiveInHierarchy(); }

    Engine engine;
    Scene* scene = nullptr;
    IntValue two;
    GameObject* gameplay = nullptr;
    GameObject* common = nullptr;
    RectTransform* win = nullptr;
    RectTransform* lose = nullptr;
    Text* enemies = nullptr;
    Text* bosses = nullptr;
    Timer* timer = nullptr;
    GameOverCanvas* canvas = nullptr;
    CanvasesManager* manager = nullptr;
};

TEST_F(GameOverTest, PlayShowsBothHudsAndHidesTheGameOverCanvas) {
    EXPECT_TRUE(gameplay->ActiveSelf());
    EXPECT_TRUE(common->ActiveSelf());
    EXPECT_FALSE(canvas->GetGameObject().ActiveSelf());
}

TEST_F(GameOverTest, AWinShowsItsPanelAtOnceAndCountsUpEvenWithTimeStopped) {
    // With scaled time stopped, a counter driven by it would stay at "- 0"; only real seconds can
    // move it.
    Time::SetTimeScale(0);
    manager->ShowLevelComplete();
    EXPECT_TRUE(Shown(win));
    EXPECT_FALSE(Shown(lose));
    EXPECT_FALSE(gameplay->ActiveSelf());
    EXPECT_FALSE(common->ActiveSelf());
    EXPECT_EQ(enemies->GetText(), "- 0");
    // Two real seconds outlast both the 0.5-second scaling and the one-second count, so the values
    // below are final.
    engine.AdvanceRealSeconds(2.0f);
    EXPECT_EQ(win->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(enemies->GetText(), "- 40");
    EXPECT_EQ(bosses->GetText(), "- 2");
}

TEST_F(GameOverTest, ALossShowsItsPanelOnlyWhenTheShowTimerCompletes) {
    manager->ShowGameOver();
    EXPECT_FALSE(gameplay->ActiveSelf());
    EXPECT_FALSE(Shown(lose));
    // 1.5 seconds is short of the timer's two; the next advance brings the total to 2.5.
    engine.AdvanceSeconds(1.5f);
    EXPECT_FALSE(Shown(lose));
    engine.AdvanceSeconds(1.0f);
    EXPECT_TRUE(Shown(lose));
    EXPECT_FALSE(Shown(win));
}

TEST_F(GameOverTest, ASecondEndInTheSameSceneShowsNoSecondPanel) {
    manager->ShowGameOver();
    // The win comes while the lose panel is still waiting for its timer, and it neither replaces
    // nor cancels that panel.
    manager->ShowLevelComplete();
    engine.AdvanceSeconds(3.0f);
    EXPECT_TRUE(Shown(lose));
    EXPECT_FALSE(Shown(win));
}

TEST_F(GameOverTest, AWinThenAFallKeepsTheWinPanel) {
    manager->ShowLevelComplete();
    manager->ShowGameOver();
    // Three seconds would let a two-second show timer finish, so a lose panel that was merely
    // delayed would be caught.
    engine.AdvanceSeconds(3.0f);
    EXPECT_TRUE(Shown(win));
    EXPECT_FALSE(Shown(lose));
}

}  // namespace
}  // namespace bulwark
