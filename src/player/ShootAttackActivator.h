#pragma once

#include "player/MeleeAttackActivator.h"

namespace bulwark {

class MoveHandler;

// Shoots only while the range holds a target and the hero stands still; steering again or
// losing the last target stops the attack.
class ShootAttackActivator : public MeleeAttackActivator {
public:
    MoveHandler* _moveHandler = nullptr;

    void Reflect(FieldSet& f);

protected:
    Routine AttackOnStop() override;

private:
    bool IsMoving() const;
};

}  // namespace bulwark
