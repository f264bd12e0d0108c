#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class PlayerAnimationsController;
class TargetsHolder;

// Plays the hero's attack animation while its range holds a target, and for 0.4 s after the
// last one left (a target coming back within that time keeps the swing going).
class MeleeAttackActivator : public Component {
public:
    TargetsHolder* _targetsHolder = nullptr;
    PlayerAnimationsController* _animationsController = nullptr;

    void Reflect(FieldSet& f);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HasTargets() const { return _hasTargets; }

protected:
    virtual Routine AttackOnStop();
    void Attack();
    void StopAttack();

    bool _hasTargets = false;
};

}  // namespace bulwark
