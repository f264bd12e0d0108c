/*
 * Plays short waves against an analytics file and reads back, as JSON, the start and finish
 * reports that result. The level number follows the stored waves_passed counter, and the time is
 * the running wave's age in whole seconds. The fixture installs the preferences and the analytics
 * before building the level, and unloads the level before detaching them. A separate test with its
 * own engine covers the initialisation and activation counts of the social SDK.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/FileSocialAppEvents.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/SocialService.h"
#include "player/PlayerController.h"
#include "services/FacebookInit.h"
#include "services/SDKEventsRaiser.h"
#include "support/TempDir.h"
#include "waves/LevelLoaderSO.h"
#include "waves/Wave.h"
#include "waves/WavesController.h"

namespace bulwark {
namespace {

// A level with one-second waves, the hero, a castle and the raiser writing to a real
// analytics file, read back after every report.
class SDKEventsRaiserTest : public ::testing::Test {
protected:
    SDKEventsRaiserTest() : analytics(dir / "analytics.jsonl") {
        // These events are static and outlive a scene, so they are cleared before and after each
        // test; handlers from one test would otherwise still be attached in the next.
        EnemyController::ResetStaticEvents();
        // Set before any component is created, so that whatever reads preferences or reports while
        // the level is built already uses the test's own objects.
        engine.SetPrefsStore(&prefs);
        engine.System<AnalyticsService>().SetSdk(&analytics);
        Scene& scene = engine.LoadEmptyScene("Level");
        GameObject& heroObject = scene.CreateObject("Hero");
        hero = &heroObject.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 50; });
        player = &heroObject.AddComponent<PlayerController>();
        castle = &scene.CreateObject("Castle").AddComponent<Castle>();
        std::vector<Wave*> waves;
        for (int i = 0; i < 3; ++i)
            waves.push_back(&scene.CreateObject("Wave").AddComponent<Wave>(
                [](Wave& w) { w._enemies = {WaveEnemiesInfo{nullptr, 0, 1, 1, 1}}; }));
        controller = &scene.CreateObject("Waves").AddComponent<WavesController>([&](WavesController& c) {
            c._levelLoaderSO = &loader;
            c._waves = waves;
            c._playerController = player;
        });
        scene.CreateObject("Sdk").AddComponent<SDKEventsRaiser>([&](SDKEventsRaiser& r) {
            r._player = player;
            r._castle = castle;
            r._wavesController = controller;
        });
        engine.StepFrames(1);
    }
    ~SDKEventsRaiserTest() override {
        // Replaces the level first, while analytics and preferences are still attached, and only
        // then clears the two pointers.
        engine.LoadEmptyScene("After");
        engine.System<AnalyticsService>().SetSdk(nullptr);
        engine.SetPrefsStore(nullptr);
        EnemyController::ResetStaticEvents();
    }

    // Every line written so far: the file holds each report as soon as it is sent.
    std::vector<nlohmann::json> Sent() {
        // The file is read again from its beginning on each call, so the result holds all reports
        // of the test. A line that is not valid JSON makes the parser throw, which fails the test.
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    nlohmann::json Finish(int level, const char* result, int time) {
        return {{"level_number", level}, {"result", result}, {"time", time}};
    }

    // Must come before the analytics member, whose file path is built from it in the constructor.
    // Both also precede the engine, so they are destroyed after it.
    TempDir dir;
    MemoryPrefsStore prefs;
    JsonLinesAnalytics analytics;
    Engine engine;
    LevelLoaderSO loader;
    DamageReciever* hero = nullptr;
    PlayerController* player = nullptr;
    Castle* castle = nullptr;
    WavesController* controller = nullptr;
};

TEST_F(SDKEventsRaiserTest, WaveFourStartsAsLevelFourAndItsPassIsAWinForFour) {
    PlayerPrefs::SetInt("waves_passed", 4);
    LogCapture log;
    controller->BeginWave();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]["event"], "level_start");
    EXPECT_EQ(Sent()[0]["params"], (nlohmann::json{{"level_number", 4}}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level started: 4"));
    engine.AdvanceSeconds(1.1f);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1]["event"], "level_finish");
    // The wave ran for about 1.1 s and the fraction is dropped. The pass has moved the counter on,
    // yet the report names level 4, the one that was started.
    EXPECT_EQ(Sent()[1]["params"], Finish(4, "win", 1));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level finished: 4; Result: win; Time: 1"));
}

TEST_F(SDKEventsRaiserTest, AnUncountedWaveIsReportedAsAWinOfThePreviousNumber) {
    PlayerPrefs::SetInt("waves_passed", 4);
    // A hero with no health keeps the pass from being counted. The win is reported under the
    // counter minus one: a counted pass goes from 4 to 5 and reports 4, while here the counter
    // stays at 4 and the report says 3.
    hero->SetHealth(0);
    controller->BeginWave();
    engine.AdvanceSeconds(1.1f);
    EXPECT_EQ(Sent().back()["params"], Finish(3, "win", 1));
}

TEST_F(SDKEventsRaiserTest, TheCastleFallingAndTheHeroDyingAreLossesOfTheRunningWave) {
    PlayerPrefs::SetInt("waves_passed", 7);
    // Keeps the wave running past the 59.9 s below, so the losses arrive while it is still in
    // progress.
    controller->_waves[0]->spawnDelay = 100;  // a long wave
    controller->BeginWave();
    engine.AdvanceSeconds(59.9f);
    castle->AllBuildingsDestroyed.Raise();
    // 59.9 s is cut to 59, not rounded to 60. A loss uses the counter as it stands, 7, without the
    // step back that a win takes.
    EXPECT_EQ(Sent().back()["params"], Finish(7, "lose", 59));
    hero->Died.Raise(nullptr);
    EXPECT_EQ(Sent().back()["params"], Finish(7, "lose", 59));
    // One start and two finishes: the second loss of the same wave is reported too.
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(SDKEventsRaiserTest, AnEndBeforeAnyStartReportsZeroSeconds) {
    engine.AdvanceSeconds(5);
    hero->Died.Raise(nullptr);
    // The 5 s that passed do not count, because no wave had set a starting time. With an empty
    // store the level number is 1.
    EXPECT_EQ(Sent().back()["params"], Finish(1, "lose", 0));
}

TEST(FacebookInitTest, InitialisesOnceThenReportsEachActivationAndEachReturn) {
    TempDir dir;
    FileSocialAppEvents social(dir / "app_events.jsonl");
    Engine engine;
    // Has to be set before the component is added, since the checks right after AddComponent
    // expect initialisation and the first activation to be done.
    engine.System<SocialService>().SetSdk(&social);
    engine.LoadEmptyScene("Menu").CreateObject("Facebook").AddComponent<FacebookInit>();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    engine.LoadEmptyScene("Level");
    // Going into pause is not an activation; coming back from it is.
    engine.SendApplicationPause(true);
    EXPECT_EQ(social.Activations(), 1);
    engine.SendApplicationPause(false);
    EXPECT_EQ(social.Activations(), 2);  // it outlived the scene load
    engine.System<SocialService>().SetSdk(nullptr);
}

}  // namespace
}  // namespace bulwark
