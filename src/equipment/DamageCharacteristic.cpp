#include "equipment/DamageCharacteristic.h"

#include "economy/LootInfo.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

void DamageCharacteristic::Awake() {
    CharacteristicPresenter::Awake();
    _weaponChanger = playerController ? playerController->WeaponChanger() : nullptr;
    if (!_weaponChanger) {
        Log::Error("DamageCharacteristic on " + GetGameObject().Path() + " found no hero with a WeaponChanger");
        return;
    }
    // The first value comes when the weapon saver puts the stored weapon into the hero's hands.
    Subscribe(_weaponChanger->Changed, &DamageCharacteristic::OnWeaponChanged);
}

// Only the held weapon's item is followed. A read-out gone with its scene is skipped by the
// item (a data asset) and swept from its listeners, so nothing is taken out on destruction.
void DamageCharacteristic::Follow(LootInfo* item) {
    if (followedItem_) followedItem_->Upgraded.Remove(this, &DamageCharacteristic::ShowDamage);
    followedItem_ = item;
    if (followedItem_) followedItem_->Upgraded.Add(this, &DamageCharacteristic::ShowDamage);
}

void DamageCharacteristic::OnWeaponChanged(Weapon* weapon) {
    _currentWeapon = weapon;
    Follow(weapon && weapon->WeaponInfo() ? weapon->WeaponInfo()->LootInfo() : nullptr);
    ShowDamage();
}

void DamageCharacteristic::ShowDamage() {
    if (!_currentWeapon || !_currentWeapon->WeaponInfo()) return;
    const int32_t value = _currentWeapon->WeaponInfo()->Damage();
    PrintCounter(value, TintFor(value));
}

BULWARK_COMPONENT(DamageCharacteristic)
BULWARK_OPERATIONS(DamageCharacteristic, ops.Add("ShowDamage", &DamageCharacteristic::ShowDamage);)

}  // namespace bulwark
