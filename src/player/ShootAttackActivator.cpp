/*
 * Runs shooting as an endless routine over two conditions, having targets and standing still, and
 * calls the inherited Attack and StopAttack as they change.
 */
#include "player/ShootAttackActivator.h"

#include "enemies/MoveHandler.h"
#include "platform/content/Reflection.h"
#include "platform/routines/Waits.h"

namespace bulwark {

bool ShootAttackActivator::IsMoving() const {
    return _moveHandler && _moveHandler->MovementDirection() != Vector3::Zero();
}

Routine ShootAttackActivator::AttackOnStop() {
    while (true) {
        co_await WaitUntil{[this] { return _hasTargets; }};
        co_await WaitUntil{[this] { return !IsMoving(); }};
        // The last target may have gone while the hero was still moving, so the loop goes back to
        // waiting for one.
        if (!_hasTargets) continue;
        Attack();
        co_await WaitUntil{[this] { return IsMoving() || !_hasTargets; }};
        StopAttack();
    }
}

void ShootAttackActivator::Reflect(FieldSet& f) {
    MeleeAttackActivator::Reflect(f);
    f.Field("_moveHandler", _moveHandler);
}

BULWARK_COMPONENT(ShootAttackActivator)

}  // namespace bulwark
