/*
 * Polls the shortcut keys on each update and turns a pressed key into a position in the weapons
 * collection, then hands the weapon found there to the weapon changer.
 */
#include "weapons/KeyWeaponChanger.h"

#include <utility>

#include "platform/content/Reflection.h"
#include "platform/input/Input.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {

namespace {
constexpr std::pair<Key, size_t> kShortcuts[] = {
    {Key::Alpha1, 0}, {Key::Alpha2, 1}, {Key::Alpha3, 2}, {Key::Alpha4, 3}, {Key::Alpha5, 4}, {Key::Alpha6, 5},
    {Key::Q, 9},      {Key::W, 10},     {Key::E, 11},     {Key::A, 12},     {Key::S, 13},     {Key::D, 14},
};
}  // namespace

void KeyWeaponChanger::Update() {
    if (!_weaponsCollection) return;
    for (const auto& [key, position] : kShortcuts) {
        if (!Input::GetKeyDown(key)) continue;
        const auto& weapons = _weaponsCollection->Weapons();
        // A collection shorter than the table is allowed for: with 10 weapons Q reaches position
        // 9, while W, at position 10, does nothing.
        if (position < weapons.size()) ChangeWeapon(weapons[position]);
    }
}

void KeyWeaponChanger::ChangeWeapon(Weapon* weapon) {
    if (!weapon || !_weaponChanger) return;
    const WeaponInfo* info = weapon->WeaponInfo();
    // A weapon without a WeaponInfo is refused just like a locked one.
    if (info && info->IsUnlocked()) _weaponChanger->Change(weapon);
}

void KeyWeaponChanger::Reflect(FieldSet& f) {
    f.Field("_weaponsCollection", _weaponsCollection);
    f.Field("_weaponChanger", _weaponChanger);
}

BULWARK_COMPONENT(KeyWeaponChanger)

}  // namespace bulwark
