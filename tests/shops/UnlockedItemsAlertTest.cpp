/*
 * Checks when a shop's alert lights: the number of unlocked items is compared with the number last
 * stored in the preferences, and a difference switches the mark on after half a second. Entering
 * the shop stores the current number and puts the mark out. The fixture keeps the preferences in
 * memory and leaves making the alert to the test, so a stored count can be written beforehand.
 * Waves are played by calling OnWaveEnded directly.
 */
#include <gtest/gtest.h>

#include "economy/LootInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "shops/UnlockedItemsAlert.h"
#include "support/PlainShop.h"

namespace bulwark {
namespace {

// A shop of two items, the first free from the start, the second needing one part.
class UnlockedItemsAlertTest : public ::testing::Test {
protected:
    UnlockedItemsAlertTest() {
        engine.SetPrefsStore(&prefs);
        free._name = "Free";
        locked._name = "Locked";
        // One Pick completes this item, which takes the unlocked count from 1 to 2.
        locked._partsPickToUnlock = 1;
        shop = &scene.CreateObject("Shop").AddComponent<PlainShop>();
    }
    // Called by the test rather than the constructor, because an alert compares its count with the
    // stored one soon after it starts.
    UnlockedItemsAlert& MakeAlert() {
        GameObject& mark = scene.CreateObject("Mark");
        Image& image = scene.CreateObject("Image", &mark).AddComponent<Image>();
        ParticleSystem& effect = scene.CreateObject("Effect", &mark).AddComponent<ParticleSystem>();
        image.GetGameObject().SetActive(false);  // authored off
        effect.GetGameObject().SetActive(false);
        return mark.AddComponent<UnlockedItemsAlert>([&](UnlockedItemsAlert& a) {
            // This id forms the start of the preferences key, "2_unlocked_items_amount".
            a._shopID = 2;
            a._shop = shop;
            a._alertImage = &image;
            a._effect = &effect;
            a._loots = {&free, &locked};
        });
    }
    // The image and the effect must switch together; a mismatch is reported here, whatever the
    // caller expected.
    bool Lit(const UnlockedItemsAlert& alert) const {
        const bool image = alert._alertImage->GetGameObject().ActiveSelf();
        EXPECT_EQ(image, alert._effect->GetGameObject().ActiveSelf());
        return image;
    }

    Engine engine;
    MemoryPrefsStore prefs;
    Scene& scene = engine.LoadEmptyScene("Alert");
    LootInfo free, locked;
    PlainShop* shop = nullptr;
};

TEST_F(UnlockedItemsAlertTest, FirstRunStoresTheCountAndStaysOff) {
    UnlockedItemsAlert& alert = MakeAlert();
    // Making the alert writes nothing yet; the count is stored once the engine runs.
    EXPECT_FALSE(prefs.HasKey("2_unlocked_items_amount"));
    engine.AdvanceSeconds(1);
    // The default of -1 tells a missing key from any stored count.
    EXPECT_EQ(prefs.GetInt("2_unlocked_items_amount", -1), 1);
    EXPECT_FALSE(Lit(alert));
    EXPECT_FALSE(alert.IsOn());
}

TEST_F(UnlockedItemsAlertTest, ItemUnlockedInAWaveLightsHalfASecondAfterItsEndUntilTheShopIsEntered) {
    UnlockedItemsAlert& alert = MakeAlert();
    engine.AdvanceSeconds(1);
    locked.Pick();  // the wave completed the item
    alert.OnWaveEnded();
    engine.AdvanceSeconds(0.4f);
    EXPECT_FALSE(Lit(alert));
    engine.AdvanceSeconds(0.2f);
    EXPECT_TRUE(Lit(alert));

    shop->Enter();
    EXPECT_FALSE(Lit(alert));
    // With 2 stored, the next wave's end compares 2 with 2 and leaves the mark off.
    EXPECT_EQ(prefs.GetInt("2_unlocked_items_amount", -1), 2);
    shop->Exit();
    alert.OnWaveEnded();
    engine.AdvanceSeconds(1);
    EXPECT_FALSE(Lit(alert)) << "acknowledged for good";
}

TEST_F(UnlockedItemsAlertTest, DelayRunsInRealTimeWhileTheGameIsPaused) {
    UnlockedItemsAlert& alert = MakeAlert();
    engine.AdvanceSeconds(1);
    locked.Pick();
    Time::SetTimeScale(0);
    alert.OnWaveEnded();
    engine.StepFrames(40);  // two thirds of a second of real time
    EXPECT_TRUE(Lit(alert));
    // The time scale is global, so it is put back for the tests that run after this one.
    Time::SetTimeScale(1);
}

TEST_F(UnlockedItemsAlertTest, StoredCountFromAnEarlierVisitLightsTheAlertAtTheStart) {
    // Zero stored against one item unlocked from the start is already a difference, so no wave is
    // needed.
    prefs.SetInt("2_unlocked_items_amount", 0);
    UnlockedItemsAlert& alert = MakeAlert();
    engine.AdvanceSeconds(0.4f);
    EXPECT_FALSE(Lit(alert));
    engine.AdvanceSeconds(0.2f);
    EXPECT_TRUE(Lit(alert)) << "the counts differ, though none was unlocked since";
}

}  // namespace
}  // namespace bulwark
