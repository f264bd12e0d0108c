/*
 * Checks what happens as a level begins: the countdown that ends in the start event, the wave
 * number on the start button, and the hint that hides once it was pressed. The components meet
 * through shared assets and preferences, which the fixture keeps alive longer than the scene. The
 * button and hint tests step no frames: their components react inside AddComponent, SetActive or
 * OnClicked itself.
 */
#include <gtest/gtest.h>

#include "foundation/GameEvent.h"
#include "foundation/GameEventListener.h"
#include "foundation/IntValue.h"
#include "foundation/RaceTimerView.h"
#include "foundation/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "waves/LevelBeginTimer.h"
#include "waves/LevelLoaderSO.h"
#include "waves/StartWaveButton.h"
#include "waves/StartWaveButtonTutorial.h"
#include "waves/WavesController.h"

namespace bulwark {
namespace {

class LevelStartTest : public ::testing::Test {
protected:
    LevelStartTest() {
        engine.SetPrefsStore(&prefs);
        scene = &engine.LoadEmptyScene("Level");
    }
    ~LevelStartTest() override {
        // Loading another scene tears down the level's objects while the assets and the store they
        // use still exist; only then is the store detached.
        engine.LoadEmptyScene("After");
        engine.SetPrefsStore(nullptr);
    }
    // Data assets outlive the scene that listens to them, as they do in the game.
    IntValue three;
    GameEvent gameplayStart;
    LevelLoaderSO loader;
    MemoryPrefsStore prefs;
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(LevelStartTest, CountdownShowsOneAndZeroThenGoWithTheEventThenHidesTheView) {
    three._value = 3;
    GameObject& ui = scene->CreateObject("Countdown");
    auto& text = ui.AddComponent<Text>();
    auto& view = ui.AddComponent<RaceTimerView>([&](RaceTimerView& v) { v._textField = &text; });
    auto& timer = scene->CreateObject("Timer").AddComponent<Timer>([&](Timer& t) { t._timerValue = &three; });
    auto& starter = scene->CreateObject("Start").AddComponent<LevelBeginTimer>([&](LevelBeginTimer& b) {
        b._gameplayStartEvent = &gameplayStart;
        b._countdownTimer = &timer;
        b._timerView = &view;
    });
    float goAt = -1;
    auto& listener = scene->CreateObject("Listener").AddComponent<GameEventListener>([&](GameEventListener& l) {
        l._gameEvent = &gameplayStart;
    });
    listener.EventRaised.Add([&] { goAt = Time::TimeSinceStart(); });
    std::vector<std::string> shown;
    engine.StepFrames(1);
    float startedAt = Time::TimeSinceStart();
    starter.StartTimer();
    // The text standing right after StartTimer is the baseline and is not recorded, so the list
    // starts with the first change, "1".
    std::string last = text.GetText();
    // Four seconds at 60 frames each: three of countdown, then time for the view to hide.
    for (int i = 0; i < 60 * 4; ++i) {
        engine.StepFrames(1);
        if (text.GetText() != last) shown.push_back(last = text.GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "GO!"}));
    // The tolerance is a little over one frame of about 0.0167 s, so the event may come one frame
    // late but not two.
    EXPECT_NEAR(goAt - startedAt, 3.0f, 0.02f);
    EXPECT_FALSE(ui.ActiveSelf());
    // Half a second after "GO!" the view is gone, not before.
    EXPECT_GT(Time::TimeSinceStart() - goAt, 0.5f);
}

TEST_F(LevelStartTest, StartButtonLabelFollowsTheWaveNumberOnEachActivation) {
    auto& controller = scene->CreateObject("Waves").AddComponent<WavesController>(
        [&](WavesController& w) { w._levelLoaderSO = &loader; });
    GameObject& button = scene->CreateObject("StartWave");
    auto& label = button.AddComponent<Text>();
    button.AddComponent<StartWaveButton>([&](StartWaveButton& b) {
        b._textField = &label;
        b._wavesController = &controller;
    });
    EXPECT_EQ(label.GetText(), "START WAVE 1");
    // The label shows this number as stored, not one more; with the key absent it showed 1.
    PlayerPrefs::SetInt("waves_passed", 5);
    EXPECT_EQ(label.GetText(), "START WAVE 1");  // not while it stays visible
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_EQ(label.GetText(), "START WAVE 5");
}

struct StoredClick {
    const char* stored;  // null: absent
    bool hidden;
};

// Takes the scene and the in-memory store from LevelStartTest and adds the parameter.
class TutorialHintTest : public LevelStartTest, public ::testing::WithParamInterface<StoredClick> {};

TEST_P(TutorialHintTest, HidesOnActivationOnlyWhenThePressIsStored) {
    // Must come before AddComponent, which is when the hint reads the stored value.
    if (GetParam().stored) PlayerPrefs::SetString("wave_button_clicked", GetParam().stored);
    GameObject& hint = scene->CreateObject("Hint");
    hint.AddComponent<StartWaveButtonTutorial>();
    EXPECT_EQ(!hint.ActiveSelf(), GetParam().hidden);
}

// "True" and " true " both hide the hint, so case and surrounding spaces do not matter; "yes" and
// "False" count as not pressed.
INSTANTIATE_TEST_SUITE_P(Stored, TutorialHintTest,
                         ::testing::Values(StoredClick{nullptr, false}, StoredClick{"True", true},
                                           StoredClick{"False", false}, StoredClick{" true ", true},
                                           StoredClick{"yes", false}, StoredClick{"", false}));

TEST_F(LevelStartTest, PressingTheHintStoresTrueAndHidesIt) {
    GameObject& hint = scene->CreateObject("Hint");
    auto& tutorial = hint.AddComponent<StartWaveButtonTutorial>();
    tutorial.OnClicked();
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetString("wave_button_clicked"), "True");
    // A second hint, never pressed itself, hides as soon as it is added because the first one's
    // press is read back from the preferences.
    GameObject& again = scene->CreateObject("HintInNextLevel");
    again.AddComponent<StartWaveButtonTutorial>();
    EXPECT_FALSE(again.ActiveSelf());
}

}  // namespace
}  // namespace bulwark
