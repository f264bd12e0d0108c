/*
 * Checks that the button to the next level stays inactive until the level's waves are passed, and
 * that pressing it moves the level loader on by one level. The fixture builds a controller with a
 * single wave and a button that shares the controller and the loader. Progress is saved in an
 * in-memory store, so a test that starts from a passed level writes the key before it builds the
 * controller.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "waves/LevelLoaderSO.h"
#include "waves/NextLevelButton.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

namespace bulwark {
namespace {

class NextLevelButtonTest : public ::testing::Test {
protected:
    NextLevelButtonTest() {
        engine.SetPrefsStore(&prefs);
        scene = &engine.LoadEmptyScene("Level");
        loader._scenes = {1, 2, 3};
    }
    ~NextLevelButtonTest() override {
        // Leaving the level first lets go of the components that point at loader and prefs while
        // both still exist; loader is destroyed before engine.
        engine.LoadEmptyScene("After");
        engine.SetPrefsStore(nullptr);
    }
    WavesController& Controller() {
        // The row asks for zero enemies, so the wave ends by itself a second after it begins and
        // needs no pool.
        Wave& wave = scene->CreateObject("Wave").AddComponent<Wave>(
            [](Wave& w) { w._enemies = {WaveEnemiesInfo{nullptr, 0, 1, 1, 1}}; });
        return scene->CreateObject("Waves").AddComponent<WavesController>([&](WavesController& c) {
            c._levelLoaderSO = &loader;
            c._waves = {&wave};
        });
    }
    GameObject& Button(WavesController& c) {
        GameObject& go = scene->CreateObject("NextLevel");
        go.AddComponent<NextLevelButton>([&](NextLevelButton& b) {
            b._wavesController = &c;
            b._levelLoaderSO = &loader;
        });
        return go;
    }
    MemoryPrefsStore prefs;
    Engine engine;
    Scene* scene = nullptr;
    LevelLoaderSO loader;
};

TEST_F(NextLevelButtonTest, HiddenUntilTheLastWaveIsPassedThenShown) {
    WavesController& c = Controller();
    GameObject& button = Button(c);
    EXPECT_FALSE(button.ActiveSelf());
    c.BeginWave();
    engine.AdvanceSeconds(1.1f);
    EXPECT_TRUE(button.ActiveSelf());
}

TEST_F(NextLevelButtonTest, ShownAtOnceWhenTheLevelWasPassedBeforeTheGameClosed) {
    // The saved index counts passed waves, so 1 with a single wave means level 1 is finished.
    PlayerPrefs::SetInt("1current_wave_index", 1);
    GameObject& button = Button(Controller());
    EXPECT_TRUE(button.ActiveSelf());
}

TEST_F(NextLevelButtonTest, TwoPressesBeforeTheNextSceneCompleteOneLevel) {
    PlayerPrefs::SetInt("1current_wave_index", 1);
    GameObject& button = Button(Controller());
    button.GetComponent<NextLevelButton>()->NextLevel();
    button.GetComponent<NextLevelButton>()->NextLevel();
    // Counting both presses would have reached level 3, which loader has.
    EXPECT_EQ(loader.CurrentLevel(), 2);
    EXPECT_EQ(loader.UnlockedLevelIndex(), 1);
}

}  // namespace
}  // namespace bulwark
