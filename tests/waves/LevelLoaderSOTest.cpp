/*
 * Checks which scene LevelLoaderSO picks next and what progress it stores, using an in-memory
 * preferences store. The tests fill the ordinary and endless scene lists, mostly run through some
 * levels with Play, then read the loader or the raw preference keys.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "waves/LevelLoaderSO.h"

namespace bulwark {
namespace {

class LevelLoaderSOTest : public ::testing::Test {
protected:
    LevelLoaderSOTest() { engine.SetPrefsStore(&prefs); }
    ~LevelLoaderSOTest() override { engine.SetPrefsStore(nullptr); }

    // The build index the next level would load, level after level.
    std::vector<int32_t> Play(LevelLoaderSO& so, int levels) {
        std::vector<int32_t> out;
        for (int i = 0; i < levels; ++i) {
            // Read before completing, since completing moves progress to the next level.
            out.push_back(so.NextLevelBuildIndex());
            so.CompleteCurrentLevel();
        }
        return out;
    }

    MemoryPrefsStore prefs;
    Engine engine;
};

TEST_F(LevelLoaderSOTest, AFreshInstallWritesItsDefaultsOnReadingAndStartsWithTheFirstLevel) {
    LevelLoaderSO so;
    so._scenes = {1, 2, 3};
    so._endlessScenes = {4, 5, 6};
    EXPECT_EQ(so.NextLevelBuildIndex(), 1);
    EXPECT_EQ(so.UnlockedLevelIndex(), 0);
    EXPECT_EQ(so.CurrentLevel(), 1);
    // Nothing was stored beforehand, so these keys exist only because the reads above wrote their
    // defaults.
    ASSERT_NE(prefs.Find("last_unlocked_level_index"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("last_unlocked_level_index"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("current_level"), 1);
}

TEST_F(LevelLoaderSOTest, OrdinaryLevelsInOrderThenEndlessOnesWhileTheLevelNumberGoesOn) {
    LevelLoaderSO so;
    so._scenes = {1, 2, 3};
    so._endlessScenes = {4, 5, 6};
    std::vector<int32_t> order = Play(so, 3);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3}));
    // The index stops at 3, the size of the ordinary list, while the build index stays on the last
    // ordinary scene.
    EXPECT_EQ(so.UnlockedLevelIndex(), 3);
    EXPECT_EQ(so.UnlockedLevelBuildIndex(), 3);
    std::vector<int32_t> endless = Play(so, 40);
    EXPECT_EQ(so.UnlockedLevelIndex(), 3);
    // Level numbers start at 1, so 3 ordinary and 40 endless levels lead to 44.
    EXPECT_EQ(so.CurrentLevel(), 44);
    for (size_t i = 0; i < endless.size(); ++i) {
        EXPECT_GE(endless[i], 4);
        EXPECT_LE(endless[i], 6);
        if (i > 0) {
            EXPECT_NE(endless[i], endless[i - 1]) << "levels " << i + 3 << " and " << i + 4;
        }
    }
}

TEST_F(LevelLoaderSOTest, TheSameLevelNumberAlwaysDrawsTheSameEndlessScene) {
    LevelLoaderSO so;
    so._scenes = {1, 2};
    so._endlessScenes = {3, 4};
    Play(so, 4);
    int32_t first = so.NextLevelBuildIndex();
    // Asks again without completing, so the level number stays 5 and the draw must not change.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(so.NextLevelBuildIndex(), first);
}

TEST_F(LevelLoaderSOTest, OneEntryListsNeverHang) {
    LevelLoaderSO so;
    so._scenes = {1};
    so._endlessScenes = {2};
    // With one endless scene there is no other to switch to, so 2 has to repeat.
    EXPECT_EQ(Play(so, 4), (std::vector<int32_t>{1, 2, 2, 2}));
    EXPECT_EQ(so.CurrentLevel(), 5);
    EXPECT_EQ(so.UnlockedLevelBuildIndex(), 1);
}

TEST_F(LevelLoaderSOTest, ResetKeepsTheLastDrawnSceneAndTheWaveKeys) {
    LevelLoaderSO so;
    so._scenes = {1, 2};
    so._endlessScenes = {3, 4};
    // The third level is past the two ordinary ones, so an endless scene has been drawn before the
    // reset.
    Play(so, 3);
    PlayerPrefs::SetInt("3current_wave_index", 2);
    int32_t last = PlayerPrefs::GetInt("last_played_scene_index");
    so.ResetProgress();
    EXPECT_EQ(so.UnlockedLevelIndex(), 0);
    EXPECT_EQ(so.CurrentLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("last_played_scene_index"), last);
    EXPECT_EQ(PlayerPrefs::GetInt("3current_wave_index"), 2);
}

}  // namespace
}  // namespace bulwark
