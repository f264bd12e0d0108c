#include "equipment/ArmorChanger.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void ArmorChanger::Change(Armor* armor) {
    if (!armor) return;
    if (!armor->IsUnlocked()) {
        Log::Warning("Armor " + armor->GetGameObject().Path() + " is locked; the hero keeps what it wears");
        return;
    }
    // The old armor's Remove is not called: the new armor's Equip sets the health anyway.
    if (Armor* current = CurrentArmor()) current->GetGameObject().SetActive(false);
    _currentArmor = armor;
    currentLife_ = armor->Life();
    armor->GetGameObject().SetActive(true);
    armor->Equip();
    Changed.Raise(armor);
}

BULWARK_COMPONENT(ArmorChanger)

}  // namespace bulwark
