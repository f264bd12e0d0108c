/*
 * Swaps the worn boots in a fixed order: null or locked boots are refused, the old pair comes off,
 * and the new pair is stored, shown and equipped before Changed is raised, so listeners find it
 * through CurrentBoots.
 */
#include "equipment/BootsChanger.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void BootsChanger::Change(Boots* boots) {
    if (!boots) return;
    if (!boots->IsUnlocked()) {
        Log::Warning("Boots " + boots->GetGameObject().Path() + " are locked; the hero keeps what it wears");
        return;
    }
    if (Boots* current = CurrentBoots()) {
        // Must come before the new pair's Equip, or the default speed would overwrite the new
        // boots' value.
        current->Remove();
        current->GetGameObject().SetActive(false);
        _currentBoots = nullptr;
    }
    _currentBoots = boots;
    currentLife_ = boots->Life();
    boots->GetGameObject().SetActive(true);
    boots->Equip();
    Changed.Raise(boots);
}

BULWARK_COMPONENT(BootsChanger)

}  // namespace bulwark
