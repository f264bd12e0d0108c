#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;
class PlayerAnimationsController;
class PlayerAttackActivator;
class Weapon;
class WeaponChanger;

// Makes the hero's pose, attack layer, attack speed and active range follow the weapon type.
class LayerChangerToWeaponType : public Component {
public:
    Event<> MeleePicked;
    Event<> ShootPicked;
    WeaponChanger* _weaponChanger = nullptr;
    PlayerAnimationsController* _animationsController = nullptr;
    PlayerAttackActivator* _playerAttackActivator = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

private:
    void OnWeaponChanged(Weapon* weapon);
    void PickMelee(bool heavy);
    void PickShoot(Weapon& weapon, bool heavy);
};

}  // namespace bulwark
