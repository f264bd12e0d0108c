/*
 * Compares the count of unlocked items with the one stored in the preferences and lights the mark
 * when they differ. Start and OnWaveEnded each begin a delayed check, while entering the shop
 * clears the mark and stores the present count. With 3 stored and 4 unlocked the mark lights;
 * entering stores 4, and the next check leaves it out.
 */
#include "shops/UnlockedItemsAlert.h"

#include "economy/LootInfo.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Waits.h"
#include "platform/ui/Image.h"
#include "shops/ShopController.h"

namespace bulwark {

// Shop 2 uses 2_unlocked_items_amount; alerts with the same id would share one stored count.
std::string UnlockedItemsAlert::Key() const { return std::to_string(_shopID) + "_unlocked_items_amount"; }

void UnlockedItemsAlert::Awake() {
    if (_shop) Subscribe(_shop->Entered, &UnlockedItemsAlert::OnShopEntered);
}

void UnlockedItemsAlert::Start() { StartCoroutine(UpdateAlertDelayed(0.5f)); }

void UnlockedItemsAlert::OnWaveEnded() { StartCoroutine(UpdateAlertDelayed(0.5f)); }

Routine UnlockedItemsAlert::UpdateAlertDelayed(float delay) {
    co_await WaitForSecondsRealtime{delay};
    // Tests for a difference, not a rise, so a count that has fallen lights the mark too.
    SetActive(UnlockedItemsAmount() != SavedUnlockedItemsAmount());
}

void UnlockedItemsAlert::OnShopEntered() {
    SetActive(false);
    SetSavedUnlockedItemsAmount(UnlockedItemsAmount());
}

int32_t UnlockedItemsAlert::UnlockedItemsAmount() const {
    int32_t amount = 0;
    for (const LootInfo* loot : _loots)
        if (loot && loot->IsUnlocked()) ++amount;
    return amount;
}

int32_t UnlockedItemsAlert::SavedUnlockedItemsAmount() const {
    const std::string key = Key();
    if (!PlayerPrefs::HasKey(key)) {
        // With nothing stored yet, the present count becomes the baseline, so the first check
        // finds no difference and items already unlocked do not light the mark.
        const int32_t amount = UnlockedItemsAmount();
        PlayerPrefs::SetInt(key, amount);
        return amount;
    }
    return PlayerPrefs::GetInt(key);
}

void UnlockedItemsAlert::SetSavedUnlockedItemsAmount(int32_t value) { PlayerPrefs::SetInt(Key(), value); }

void UnlockedItemsAlert::SetActive(bool state) {
    // Kept apart from the visuals, so IsOn() is right even with no image or effect set.
    isOn_ = state;
    if (_alertImage) _alertImage->GetGameObject().SetActive(state);
    if (_effect) _effect->GetGameObject().SetActive(state);
}

void UnlockedItemsAlert::Reflect(FieldSet& f) {
    f.Field("_shopID", _shopID);
    f.Field("_shop", _shop);
    f.Field("_alertImage", _alertImage);
    f.Field("_effect", _effect);
    f.Field("_loots", _loots);
}

BULWARK_COMPONENT(UnlockedItemsAlert)
BULWARK_OPERATIONS(UnlockedItemsAlert, ops.Add("OnWaveEnded", &UnlockedItemsAlert::OnWaveEnded);)

}  // namespace bulwark
