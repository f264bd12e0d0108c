#pragma once

#include "equipment/CharacteristicPresenter.h"

namespace bulwark {

class LootInfo;
class Weapon;
class WeaponChanger;

// The damage of the weapon in the hero's hands; it counts again when that weapon is upgraded.
class DamageCharacteristic : public CharacteristicPresenter {
public:
    void Awake() override;

    void ShowDamage();

private:
    void OnWeaponChanged(Weapon* weapon);
    // Follows the item of what is now worn or held.
    void Follow(LootInfo* item);

    WeaponChanger* _weaponChanger = nullptr;
    Weapon* _currentWeapon = nullptr;
    // Kept apart from the weapon, which may be gone first when the scene ends.
    LootInfo* followedItem_ = nullptr;
};

}  // namespace bulwark
