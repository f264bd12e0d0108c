#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Weapon;
class WeaponChanger;
class WeaponsCollection;

// Puts the stored weapon into the hero's hands before the first frame and stores the
// position of every weapon chosen afterwards.
class WeaponSaver : public Component {
public:
    static constexpr std::string_view LAST_PICKED_WEAPON_KEY = "last_picked_weapon";

    WeaponChanger* _weaponChanger = nullptr;
    WeaponsCollection* _weaponsCollection = nullptr;

    void Reflect(FieldSet& f);
    void Start() override;

    // 0 (the first weapon) when nothing is stored; reading never writes.
    int32_t LastPickedWeaponIndex() const;
    void SetLastPickedWeaponIndex(int32_t index);
    // The weapon at the stored position; the first weapon when that position is not in the
    // collection; null for an empty collection.
    Weapon* LastPickedWeapon() const;

private:
    void LoadWeapon();
    void SaveWeapon(Weapon* weapon);
};

}  // namespace bulwark
