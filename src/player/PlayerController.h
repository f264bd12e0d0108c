#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/events/Event.h"

namespace bulwark {

class ArmorChanger;
class Attacker;
class BootsChanger;
class DamageReciever;
class FieldSet;
class GameObject;
class PlayerAnimationsController;
class PlayerMove;
class ShootRotationController;
class WeaponChanger;

// The hero's public face: other subsystems reach its movement, health, animation and weapons
// through it. When the hero dies its model stays where it fell playing the death and the hero
// goes inactive until Reborn.
class PlayerController : public Component {
public:
    ShootRotationController* _shootRotationController = nullptr;
    class WeaponChanger* _weaponChanger = nullptr;
    class ArmorChanger* _armorChanger = nullptr;
    class BootsChanger* _bootsChanger = nullptr;

    Event<> Reborned;

    void Reflect(FieldSet& f);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    PlayerAnimationsController* AnimationsController() const { return _animationsController; }
    class WeaponChanger* WeaponChanger() const { return _weaponChanger; }
    class ArmorChanger* ArmorChanger() const { return _armorChanger; }
    class BootsChanger* BootsChanger() const { return _bootsChanger; }
    // Found on the hero's own object on first use, so callers may ask before the hero woke.
    class PlayerMove* PlayerMove();
    class DamageReciever* DamageReciever();
    bool IsMoving() const { return isMoving_; }

    void Reborn();
    void DisableAttack();
    void DisableMove();

private:
    void Die(Attacker* attacker);
    void OnMoveStarted();
    void OnMoveEnded();
    GameObject* Model() const;

    class PlayerMove* _playerMove = nullptr;
    PlayerAnimationsController* _animationsController = nullptr;
    class DamageReciever* _damageReciever = nullptr;
    bool isMoving_ = false;
    // Where the model sat under the hero when it fell; it goes back there on rebirth.
    Vector3 modelLocalPosition_;
    Quaternion modelLocalRotation_;
    bool modelDetached_ = false;
};

}  // namespace bulwark
