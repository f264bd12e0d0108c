/*
 * Checks when a hit may play a haptic tick. The on or off choice is kept as text in the
 * preferences, loaded on first need and changed by the toggle, which also swaps its sprite. Ticks
 * are limited to one per 0.06 s of game time, across both kinds of hit. The controller's state is
 * static, so every test has to reset it and install its own store and recorder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/sdk/HapticsService.h"
#include "platform/sdk/RecordingHaptics.h"
#include "platform/ui/Image.h"
#include "services/VibrationController.h"
#include "services/VibrationToggle.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A fresh app run: an empty store, the desktop haptics recording what plays, and the toggle
// button on a canvas.
class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done first, so that neither a choice nor a tick time left by an earlier test carries
        // over to the new store and engine.
        VibrationController::ResetState();
        ui.engine.SetPrefsStore(&prefs);
        ui.engine.System<HapticsService>().SetSdk(&haptics);
    }
    void TearDown() override { VibrationController::ResetState(); }

    VibrationToggle& PlaceToggle() {
        GameObject& obj = ui.AddImage("Vibration", {0, 0, 100, 100});
        image = obj.GetComponent<Image>();
        return obj.AddComponent<VibrationToggle>([&](VibrationToggle& t) {
            t._stateImage = image;
            t._enabledSprite = "ui/vibration_on";
            t._disabledSprite = "ui/vibration_off";
        });
    }
    // A key that was never written reads as "(absent)", which keeps it distinct from any text a
    // test stores. The variant must hold a string, or std::get throws.
    std::string Stored() const {
        const PrefsValue* v = prefs.Find(VibrationController::VIBRATION_STATE_KEY);
        return v ? std::get<std::string>(*v) : "(absent)";
    }
    // Past the first 0.06 s of game time, in which nothing vibrates.
    void PassOpening() { ui.engine.AdvanceSeconds(0.1f); }

    test::UiScene ui;
    MemoryPrefsStore prefs;
    RecordingHaptics haptics;
    Image* image = nullptr;
};

TEST_F(VibrationTest, AFreshInstallShowsOnStoresTrueAndHitsTick) {
    // Nothing is stored beforehand, so showing the toggle is what settles on the default and
    // writes it.
    PlaceToggle();
    ui.engine.StepFrames(1);
    EXPECT_EQ(image->sprite, "ui/vibration_on");
    EXPECT_EQ(Stored(), "True");
    PassOpening();
    VibrationController::PlayDamagedVibration();
    ASSERT_EQ(haptics.Count(), 1u);
    EXPECT_EQ(haptics.Played()[0], HapticPreset::Selection);
}

TEST_F(VibrationTest, ToggledOffItStoresFalseShowsOffAndHitsStayStill) {
    VibrationToggle& toggle = PlaceToggle();
    ui.engine.StepFrames(1);
    toggle.Toggle();
    EXPECT_EQ(Stored(), "False");
    EXPECT_EQ(image->sprite, "ui/vibration_off");
    // Leaves the opening window, so the silence checked next can be due to the setting alone.
    PassOpening();
    VibrationController::PlayDamagedVibration();
    VibrationController::PlayDiedVibration();
    EXPECT_EQ(haptics.Count(), 0u);

    toggle.Toggle();
    EXPECT_EQ(Stored(), "True");
    EXPECT_EQ(image->sprite, "ui/vibration_on");
}

TEST(VibrationThrottle, OneTickPerSixtyMillisecondsOfGameTime) {
    VibrationController::ResetState();
    // Builds its own engine because the frame length is chosen here: at 5 ms, ten hits can be
    // spread over less than one 60 ms window.
    Engine engine(EngineOptions{0.005f});  // frames of 5 ms
    MemoryPrefsStore prefs;
    RecordingHaptics haptics;
    engine.SetPrefsStore(&prefs);
    engine.System<HapticsService>().SetSdk(&haptics);
    engine.AdvanceSeconds(0.1f);
    // The first hit ticks and the other nine, 5 to 45 ms later, are dropped. Dropped hits do not
    // extend the window, or the later one at 70 ms would be dropped too.
    for (int i = 0; i < 10; ++i) {  // ten hits within 0.05 s
        VibrationController::PlayDamagedVibration();
        engine.StepFrames(1);
    }
    EXPECT_EQ(haptics.Count(), 1u);
    engine.AdvanceSeconds(0.02f);  // 0.07 s after the tick
    VibrationController::PlayDiedVibration();  // both presets share the window
    ASSERT_EQ(haptics.Count(), 2u);
    EXPECT_EQ(haptics.Played()[1], HapticPreset::MediumImpact);
    VibrationController::ResetState();
}

TEST_F(VibrationTest, NothingTicksInTheFirstSixtyMillisecondsNorWhilePaused) {
    // Game time is still at zero here, inside the opening window.
    VibrationController::PlayDamagedVibration();
    EXPECT_EQ(haptics.Count(), 0u);
    PassOpening();
    VibrationController::PlayDamagedVibration();
    ASSERT_EQ(haptics.Count(), 1u);
    // A paused game's time stands still, so the window never ends.
    Time::SetTimeScale(0);
    ui.engine.StepFrames(30);
    VibrationController::PlayDamagedVibration();
    EXPECT_EQ(haptics.Count(), 1u);
}

TEST_F(VibrationTest, AHitBeforeAnyToggleLoadsTheChoice) {
    PassOpening();
    // No toggle exists in this test, so the hit itself has to load the choice and store the
    // default.
    VibrationController::PlayDamagedVibration();
    EXPECT_EQ(haptics.Count(), 1u);
    EXPECT_EQ(Stored(), "True");
}

TEST_F(VibrationTest, StoredTextIsReadWithoutRegardToCase) {
    prefs.SetString(VibrationController::VIBRATION_STATE_KEY, "FALSE");
    EXPECT_FALSE(VibrationController::IsEnabled());
    // The text is changed behind the controller's back, and the different answer shows that it
    // reads the store again instead of keeping the earlier result.
    prefs.SetString(VibrationController::VIBRATION_STATE_KEY, "true");
    EXPECT_TRUE(VibrationController::IsEnabled());
}

TEST_F(VibrationTest, AnUnreadableStoredValueCountsAsOnAndIsLeftUntilTheNextToggle) {
    // None of these is a spelling of true or false, not even "1". Reading them yields on without
    // writing anything back.
    for (const char* stored : {"maybe", "", "1"}) {
        prefs.SetString(VibrationController::VIBRATION_STATE_KEY, stored);
        EXPECT_TRUE(VibrationController::IsEnabled()) << stored;
        EXPECT_EQ(Stored(), stored);
    }
    // Flips the assumed on to off, and this write finally replaces the unreadable text.
    VibrationController::Toggle();
    EXPECT_EQ(Stored(), "False");
}

}  // namespace
}  // namespace bulwark
