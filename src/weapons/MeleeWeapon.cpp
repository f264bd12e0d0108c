/*
 * Opens and closes a swing on the animation's events and deals hits to the receivers detected in
 * between. The start event sets the swing flag and enables the detector, detections come in
 * through Attack, and the end event undoes both. The subscriptions last from OnEnable to
 * OnDisable.
 */
#include "weapons/MeleeWeapon.h"

#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "platform/content/Reflection.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

void MeleeWeapon::OnEnable() {
    if (_targetDetector) _targetDetector->OnTragetDetected.Add(this, &MeleeWeapon::Attack);
    if (!_melleAttackEvents) return;
    _melleAttackEvents->AttackStarted.Add(this, &MeleeWeapon::EnableAttack);
    _melleAttackEvents->AttackEnded.Add(this, &MeleeWeapon::DisableAttack);
    if (_critFromAnimation) {
        _melleAttackEvents->AlwaysCritStarted.Add(this, &MeleeWeapon::EnableAlwaysCrit);
        _melleAttackEvents->DisabledCrit.Add(this, &MeleeWeapon::DisableAlwaysCrit);
    }
}

// The crit handlers are removed without asking _critFromAnimation, so a flag changed while the
// weapon was enabled leaves no handler behind.
void MeleeWeapon::OnDisable() {
    if (_targetDetector) _targetDetector->OnTragetDetected.Remove(this, &MeleeWeapon::Attack);
    if (!_melleAttackEvents) return;
    _melleAttackEvents->AttackStarted.Remove(this, &MeleeWeapon::EnableAttack);
    _melleAttackEvents->AttackEnded.Remove(this, &MeleeWeapon::DisableAttack);
    _melleAttackEvents->AlwaysCritStarted.Remove(this, &MeleeWeapon::EnableAlwaysCrit);
    _melleAttackEvents->DisabledCrit.Remove(this, &MeleeWeapon::DisableAlwaysCrit);
}

void MeleeWeapon::Attack(DamageReciever* damageReciever) {
    // A detection outside a swing is dropped whole, with neither damage nor vibration, since the
    // base method does both.
    if (_isAttack) Weapon::Attack(damageReciever);
}

void MeleeWeapon::EnableAttack() {
    _isAttack = true;
    if (_targetDetector) _targetDetector->Enable();
}

void MeleeWeapon::DisableAttack() {
    _isAttack = false;
    if (_targetDetector) _targetDetector->Disable();
}

void MeleeWeapon::Reflect(FieldSet& f) {
    Weapon::Reflect(f);
    f.Field("_weaponInfo", _weaponInfo);
    f.Field("_targetDetector", _targetDetector);
    f.Field("_melleAttackEvents", _melleAttackEvents);
    f.Field("_critFromAnimation", _critFromAnimation);
}

BULWARK_COMPONENT(MeleeWeapon)

}  // namespace bulwark
