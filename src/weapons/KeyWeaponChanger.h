#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Weapon;
class WeaponChanger;
class WeaponsCollection;

// Keyboard shortcuts: digits 1 to 6 choose positions 0 to 5, Q W E A S D positions 9 to 14.
// Keys are checked in that order, so of two pressed in one frame the later one wins; a locked
// weapon is refused.
class KeyWeaponChanger : public Component {
public:
    WeaponsCollection* _weaponsCollection = nullptr;
    WeaponChanger* _weaponChanger = nullptr;

    void Reflect(FieldSet& f);
    void Update() override;

    void ChangeWeapon(Weapon* weapon);
};

}  // namespace bulwark
