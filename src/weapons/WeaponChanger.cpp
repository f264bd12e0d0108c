/*
 * Swaps the active weapon and watches the current one's life, so a weapon that is gone counts as
 * none. Enabling the changer again repeats the change to the current weapon, so listeners hear it
 * anew.
 */
#include "weapons/WeaponChanger.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "weapons/Weapon.h"

namespace bulwark {

Weapon* WeaponChanger::CurrentWeapon() const { return currentLife_.IsAlive() ? _currentWeapon : nullptr; }

void WeaponChanger::OnEnable() {
    if (Weapon* current = CurrentWeapon()) Change(current);
}

void WeaponChanger::Change(Weapon* weapon) {
    if (Weapon* current = CurrentWeapon()) {
        current->GetGameObject().SetActive(false);
        _currentWeapon = nullptr;
        currentLife_ = {};
    }
    if (!weapon) return;
    _currentWeapon = weapon;
    currentLife_ = weapon->Life();
    weapon->GetGameObject().SetActive(true);
    // Raised last, so listeners find the new weapon current and its object switched on.
    Changed.Raise(weapon);
}

BULWARK_COMPONENT(WeaponChanger)

}  // namespace bulwark
