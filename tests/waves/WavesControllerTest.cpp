/*
 * Checks how the controller picks the wave to play, what it saves when a wave ends and in which
 * order it raises its events. Progress lives in two preferences: an index for each level number,
 * counting that level's passed waves from 0, and one wave number shared by all levels, starting at
 * 1. Make builds a controller whose waves end by themselves and logs waves and events; Play runs
 * one wave to its end. Tests that start from saved progress write it before calling Make. The last
 * test covers the time scale keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "waves/LevelLoaderSO.h"
#include "waves/TimeScaler.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

namespace bulwark {
namespace {

// Waves whose table is one empty row complete spawnDelay (1 s) after they begin, which is all
// the controller needs to see.
class WavesControllerTest : public ::testing::Test {
protected:
    WavesControllerTest() {
        // These events are static, so subscribers from an earlier test would otherwise still be
        // called.
        EnemyController::ResetStaticEvents();
        engine.SetPrefsStore(&prefs);
        scene = &engine.LoadEmptyScene("Level");
        loader._scenes = {1, 2, 3};
        GameObject& heroObject = scene->CreateObject("Hero");
        hero = &heroObject.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
        player = &heroObject.AddComponent<PlayerController>();
    }
    ~WavesControllerTest() override {
        // Unloads the level while the store and the loader still exist, and detaches the store
        // before it is destroyed.
        engine.LoadEmptyScene("After");
        engine.SetPrefsStore(nullptr);
        EnemyController::ResetStaticEvents();
    }

    WavesController& Make(int waves, int32_t waveToPlay = 0) {
        GameObject& root = scene->CreateObject("Waves");
        // A test may call Make twice; the second controller must be given its own waves and not
        // those of the first.
        this->waves.clear();
        for (int i = 0; i < waves; ++i) {
            GameObject& go = scene->CreateObject("Wave" + std::to_string(i + 1), &root);
            this->waves.push_back(&go.AddComponent<Wave>([](Wave& w) { w._enemies = {WaveEnemiesInfo{nullptr, 0, 1, 1, 1}}; }));
            // Takes i by value and logs it from 1, so that played holds wave numbers, not indexes.
            this->waves.back()->Started.Add([this, i] { played.push_back(i + 1); });
        }
        auto& c = root.AddComponent<WavesController>([&](WavesController& w) {
            w._levelLoaderSO = &loader;
            w._waves = this->waves;
            // 0 means the saved index decides; a number from 1 up picks that wave every time.
            w._waveToPlay = waveToPlay;
            w._playerController = player;
        });
        // Subscribed once the controller is set up, so events holds what happens from then on.
        c.WavesCompleted.Add([this] { events.push_back("WavesCompleted"); });
        c.WaveStarted.Add([this] { events.push_back("WaveStarted"); });
        c.WaveEnded.Add([this] { events.push_back("WaveEnded"); });
        return c;
    }

    // Begins the wave and lets it complete.
    void Play(WavesController& c) {
        c.BeginWave();
        engine.AdvanceSeconds(1.1f);
    }
    // Returns null for a key that was never written, which tells "not saved" apart from a saved
    // default.
    const PrefsValue* Stored(std::string_view key) { return prefs.Find(key); }
    // The fallback of -99 is a value no test expects, so a missing key fails the comparison.
    int32_t StoredInt(std::string_view key) { return PlayerPrefs::GetInt(key, -99); }

    MemoryPrefsStore prefs;
    Engine engine;
    Scene* scene = nullptr;
    LevelLoaderSO loader;
    DamageReciever* hero = nullptr;
    PlayerController* player = nullptr;
    std::vector<Wave*> waves;
    std::vector<int> played;
    std::vector<std::string> events;
};

TEST_F(WavesControllerTest, FirstWaveOfAFreshInstallThenTheSavedIndexAndTheWaveNumberMoveOn) {
    WavesController& c = Make(3);
    EXPECT_EQ(c.WaveNumber(), 1);
    c.BeginWave();
    EXPECT_EQ(c.CurrentWave(), waves[0]);
    EXPECT_EQ(Stored("waves_passed"), nullptr);  // the default is not written on reading
    engine.AdvanceSeconds(1.1f);
    // The finished wave is let go, which allows the next BeginWave to start another.
    EXPECT_EQ(c.CurrentWave(), nullptr);
    EXPECT_EQ(StoredInt("1current_wave_index"), 1);
    EXPECT_EQ(StoredInt("waves_passed"), 2);
    Play(c);
    EXPECT_EQ(played, (std::vector<int>{1, 2}));
    EXPECT_EQ(events, (std::vector<std::string>{"WaveStarted", "WaveEnded", "WaveStarted", "WaveEnded"}));
}

TEST_F(WavesControllerTest, AWaveThatEndsWhileTheHeroIsDeadIsNotCountedAndIsPlayedAgainOnce) {
    WavesController& c = Make(3);
    // Health is zeroed before the wave begins and stays there until it ends; the end is still
    // announced, but nothing is saved.
    hero->SetHealth(0);
    Play(c);
    EXPECT_EQ(Stored("1current_wave_index"), nullptr);
    EXPECT_EQ(Stored("waves_passed"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"WaveStarted", "WaveEnded"}));
    hero->SetHealth(100);
    Play(c);
    EXPECT_EQ(played, (std::vector<int>{1, 1}));
    // The same wave object ran twice. A handler left over from the first run would have moved the
    // index to 2.
    EXPECT_EQ(StoredInt("1current_wave_index"), 1);  // one completion, handled once
    EXPECT_EQ(StoredInt("waves_passed"), 2);
}

TEST_F(WavesControllerTest, TheLastWaveRaisesWavesCompletedBeforeWaveEnded) {
    // The index counts from 0, so 2 selects the third and last wave.
    PlayerPrefs::SetInt("1current_wave_index", 2);
    WavesController& c = Make(3);
    Play(c);
    EXPECT_EQ(played, (std::vector<int>{3}));
    EXPECT_EQ(events, (std::vector<std::string>{"WaveStarted", "WavesCompleted", "WaveEnded"}));
    EXPECT_TRUE(c.IsWavesCompleted());
}

TEST_F(WavesControllerTest, BeginningAfterTheLastWaveDoesNothingAndSaysSo) {
    // An index equal to the number of waves means that all are passed. The warning counts from 1,
    // so index 3 is reported as wave 4.
    PlayerPrefs::SetInt("1current_wave_index", 3);
    WavesController& c = Make(3);
    LogCapture log;
    c.BeginWave();
    EXPECT_EQ(c.CurrentWave(), nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "level 1 has no wave 4 to begin"));
}

TEST_F(WavesControllerTest, BeginningWhileAWaveRunsIsIgnored) {
    WavesController& c = Make(3);
    c.BeginWave();
    // The first wave is still in its 1 s delay, so a second start would show up in played.
    c.BeginWave();
    EXPECT_EQ(played, (std::vector<int>{1}));
}

TEST_F(WavesControllerTest, AWaveToPlayIsPlayedEveryTimeAndNothingIsSaved) {
    // The 2 is a wave number, so it stands for index 1. Finishing it twice saves nothing, and the
    // level is not reported as complete.
    WavesController& c = Make(3, 2);
    Play(c);
    Play(c);
    EXPECT_EQ(played, (std::vector<int>{2, 2}));
    EXPECT_EQ(Stored("1current_wave_index"), nullptr);
    EXPECT_EQ(Stored("waves_passed"), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "WavesCompleted"), 0);
}

TEST_F(WavesControllerTest, AWaveToPlayStillReportsALevelWhoseWavesWereAllPassed) {
    // The saved index already covers all three waves. WavesCompleted therefore follows from saved
    // progress, even though the wave just played was the second.
    PlayerPrefs::SetInt("1current_wave_index", 3);
    WavesController& c = Make(3, 2);
    Play(c);
    EXPECT_EQ(events, (std::vector<std::string>{"WaveStarted", "WavesCompleted", "WaveEnded"}));
}

TEST_F(WavesControllerTest, AWaveToPlayOutOfRangeIsBoundedOnLoad) {
    PlayerPrefs::SetInt("1current_wave_index", 2);
    WavesController& below = Make(3, -1);
    EXPECT_EQ(below._waveToPlay, 0);
    // A negative number is brought up to 0 and also clears the level's saved index, here from 2 to
    // 0.
    EXPECT_EQ(StoredInt("1current_wave_index"), 0);
    WavesController& above = Make(2, 7);
    // The upper bound is the number of waves in this controller: 7 becomes 2.
    EXPECT_EQ(above._waveToPlay, 2);
}

TEST_F(WavesControllerTest, LevelNumbersKeepSeparateWaveIndexes) {
    WavesController& c = Make(3);
    Play(c);
    // The controller is not rebuilt: it has to ask the loader for the level number again, since
    // the number is the first part of the key.
    loader.CompleteCurrentLevel();  // level number 2
    EXPECT_FALSE(c.IsWavesCompleted());
    Play(c);
    Play(c);
    EXPECT_EQ(StoredInt("1current_wave_index"), 1);
    EXPECT_EQ(StoredInt("2current_wave_index"), 2);
    // Three waves were passed over two levels, so the shared number went from 1 to 4.
    EXPECT_EQ(StoredInt("waves_passed"), 4);
    // Clears just the current level's index; level 1 and the shared wave number keep their values.
    c.ResetProgress();
    EXPECT_EQ(StoredInt("2current_wave_index"), 0);
    EXPECT_EQ(StoredInt("1current_wave_index"), 1);
    EXPECT_EQ(StoredInt("waves_passed"), 4);
}

TEST_F(WavesControllerTest, ArrowKeysStepTheTimeScaleWithinZeroAndTheMaximum) {
    auto& scaler = scene->CreateObject("Time").AddComponent<TimeScaler>();
    auto press = [&](Key k, int times) {
        for (int i = 0; i < times; ++i) {
            Input::Synthetic().KeyPress(k);
            engine.StepFrames(1);
        }
    };
    press(Key::LeftArrow, 2);
    // From a scale of 1, two presses down to 0.5 make each step 0.25.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    press(Key::LeftArrow, 5);
    // Five more steps would give -0.75, so the scale has to stop at 0.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // The presses start from a scale of 0, so keys must still be read while game time stands
    // still.
    press(Key::RightArrow, 30);
    EXPECT_FLOAT_EQ(Time::TimeScale(), TimeScaler::kMaxScale);
    int paused = 0;
    scaler.Paused.Add([&] { ++paused; });
    scaler.Pause();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(paused, 1);
    scaler.Resume();
    // Resume goes back to normal speed, not to the maximum that was set before the pause.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace bulwark
