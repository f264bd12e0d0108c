#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class Attacker;
class DamageReciever;
class FieldSet;
class MoveHandler;
class TargetsHolder;

// Turns the standing hero towards its current target: the first one that enters the holder,
// and the nearest one listed whenever the finger is lifted or the current one is lost.
class ShootRotationController : public Component {
public:
    MoveHandler* _character = nullptr;
    TargetsHolder* _targetsHolder = nullptr;
    float _rotationSpeed = 10;

    void Reflect(FieldSet& f);
    void Awake() override;

    void ForgetCurrentTarget();
    DamageReciever* CurrentTarget() const;

private:
    void SwitchTarget(DamageReciever* target);
    void DropCurrentTarget();
    void OnTargetLose(DamageReciever* target);
    void OnTargetDied(Attacker* attacker);
    DamageReciever* GetNearest() const;
    Routine LookAtTarget();
    void TurnTowardsTarget();

    DamageReciever* _currentTarget = nullptr;
    LifeWatch targetLife_;
    RoutineHandle _lookAtCoroutine;
};

}  // namespace bulwark
