#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class Attacker;
class DamageReciever;
class EnemyMover;
class FieldSet;
class GameObject;
class PlayerAnimationsController;
class TargetsHolder;

// One of the castle's soldiers. A melee guardian walks to the first enemy in its range and
// fights it there, then the next, then walks back to its post; a bow or crossbow guardian
// stays put and turns back to its first facing when nothing is left to shoot. A dead one
// leaves its body where it fell until Reborn().
class Guardian : public Component {
public:
    TargetsHolder* _targetsHolder = nullptr;
    bool _isMelee = true;
    bool _isBow = false;
    bool _isCrossBow = false;

    void Reflect(FieldSet& f);
    void Awake() override;
    void Update() override;

    void Reborn();

    bool IsDefending() const { return static_cast<bool>(_defendCoroutine); }

private:
    void ForgetTarget();
    void Die(Attacker* const& attacker);
    void OnFirstTargetDetected(class DamageReciever* const& target);
    void OnLastTargetLose(class DamageReciever* const& target);
    void OnMoveStarted();
    void OnMoveStopped();
    void StopDefending();
    Routine Defend();
    bool AnyTargetAlive() const;
    // The animator's object: the body that stays where the guardian fell.
    GameObject* Model() const;

    EnemyMover* _enemyMover = nullptr;
    PlayerAnimationsController* _animationsController = nullptr;
    class DamageReciever* _damageReciever = nullptr;
    RoutineHandle _defendCoroutine;
    // Where the model sat under the guardian when it fell; it goes back there on rebirth.
    Vector3 modelLocalPosition_;
    bool modelDetached_ = false;
};

}  // namespace bulwark
