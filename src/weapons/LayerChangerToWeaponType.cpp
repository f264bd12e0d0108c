/*
 * Listens for weapon changes and passes the new weapon's type on to the hero's animations and
 * attack activator. OnWeaponChanged sets the attack speed and then takes a melee or a shooting
 * branch. Each branch chooses a movement pose, an attack layer and a targets holder, and raises
 * its event last, so listeners find the switch already made.
 */
#include "weapons/LayerChangerToWeaponType.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerAttackActivator.h"
#include "weapons/ShootWeapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

void LayerChangerToWeaponType::Awake() {
    if (_weaponChanger) _weaponChanger->Changed.Add(this, &LayerChangerToWeaponType::OnWeaponChanged);
}

void LayerChangerToWeaponType::OnWeaponChanged(Weapon* weapon) {
    // The references are checked here once, because PickMelee and PickShoot use them unchecked.
    if (!weapon || !weapon->WeaponInfo() || !_animationsController || !_playerAttackActivator) return;
    const WeaponInfo& info = *weapon->WeaponInfo();
    _animationsController->SetAttackSpeed(info.AttackSpeed());
    switch (info.Type()) {
        case WeaponType::MeleeLight: PickMelee(false); break;
        case WeaponType::MeleeHeavy: PickMelee(true); break;
        case WeaponType::RangeLight: PickShoot(*weapon, false); break;
        case WeaponType::RangeHeavy: PickShoot(*weapon, true); break;
    }
}

void LayerChangerToWeaponType::PickMelee(bool heavy) {
    if (heavy) _animationsController->EnableMeleeHeavyMovement();
    else _animationsController->EnableMeleeLightMovement();
    _animationsController->EnableMeleeAttackLayer();
    _playerAttackActivator->EnableMeleeTargetsHolder();
    MeleePicked.Raise();
}

void LayerChangerToWeaponType::PickShoot(Weapon& weapon, bool heavy) {
    // The type comes from the weapon's data and the class from its object, so the two can
    // disagree. In that case the pose, layer and targets holder stay as the previous weapon left
    // them, and ShootPicked is not raised.
    auto* shooter = dynamic_cast<ShootWeapon*>(&weapon);
    if (!shooter) {
        Log::Error("Ranged weapon " + weapon.GetGameObject().Path() + " is not a ShootWeapon");
        return;
    }
    if (heavy) _animationsController->EnableRangeHeavyMovement();
    else _animationsController->EnableMeleeLightMovement();
    _animationsController->EnableShootAttackLayer(shooter->AttackLayer());
    _playerAttackActivator->EnableShootTargetsHolder();
    ShootPicked.Raise();
}

void LayerChangerToWeaponType::Reflect(FieldSet& f) {
    f.Field("_weaponChanger", _weaponChanger);
    f.Field("_animationsController", _animationsController);
    f.Field("_playerAttackActivator", _playerAttackActivator);
}

BULWARK_COMPONENT(LayerChangerToWeaponType)

}  // namespace bulwark
