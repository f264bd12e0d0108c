/*
 * Keeps the last picked weapon in the preferences as its position in the collection. Start first
 * puts the stored weapon into the changer and then listens, so later changes are written back. The
 * number has meaning only against the collection's order: after a reordering it restores another
 * weapon.
 */
#include "weapons/WeaponSaver.h"

#include <string>

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {

void WeaponSaver::Start() {
    if (!_weaponChanger || !_weaponsCollection) {
        Log::Error("WeaponSaver on " + GetGameObject().Path() + " needs a _weaponChanger and a _weaponsCollection");
        return;
    }
    LoadWeapon();
    // Subscribed after the load, so falling back to the first weapon does not overwrite the stored
    // index. With 9 stored and 6 weapons here, the first is taken and 9 stays.
    _weaponChanger->Changed.Add(this, &WeaponSaver::SaveWeapon);
}

int32_t WeaponSaver::LastPickedWeaponIndex() const {
    // Without a stored key the first position is used.
    return PlayerPrefs::HasKey(LAST_PICKED_WEAPON_KEY) ? PlayerPrefs::GetInt(LAST_PICKED_WEAPON_KEY) : 0;
}

void WeaponSaver::SetLastPickedWeaponIndex(int32_t index) { PlayerPrefs::SetInt(LAST_PICKED_WEAPON_KEY, index); }

Weapon* WeaponSaver::LastPickedWeapon() const {
    if (!_weaponsCollection || _weaponsCollection->Weapons().empty()) return nullptr;
    const auto& weapons = _weaponsCollection->Weapons();
    const int32_t index = LastPickedWeaponIndex();
    if (index >= 0 && static_cast<size_t>(index) < weapons.size()) return weapons[static_cast<size_t>(index)];
    // Another level's longer collection, or a damaged store: the stored value stays until a
    // weapon is chosen here.
    Log::Warning("Stored weapon " + std::to_string(index) + " is not in " + _weaponsCollection->GetGameObject().Path() +
                 " of " + std::to_string(weapons.size()) + " weapons; the first one is taken");
    return weapons.front();
}

void WeaponSaver::LoadWeapon() {
    // An empty collection gives null, and the changer is left as it was.
    if (Weapon* weapon = LastPickedWeapon()) _weaponChanger->Change(weapon);
}

void WeaponSaver::SaveWeapon(Weapon* weapon) {
    // Used unchecked, because Start subscribes this handler only once it has found the collection.
    const auto& weapons = _weaponsCollection->Weapons();
    for (size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i] == weapon) {
            SetLastPickedWeaponIndex(static_cast<int32_t>(i));
            return;
        }
    }
    // A weapon from outside the collection is stored as position 0, so the first one is loaded
    // next time.
    SetLastPickedWeaponIndex(0);
}

void WeaponSaver::Reflect(FieldSet& f) {
    f.Field("_weaponChanger", _weaponChanger);
    f.Field("_weaponsCollection", _weaponsCollection);
}

BULWARK_COMPONENT(WeaponSaver)

}  // namespace bulwark
