/*
 * The target holder's first-target and last-target events set and clear one flag, and a coroutine
 * started on enable waits on that flag to switch the attack animation on and off. Disabling
 * switches the animation off directly.
 */
#include "player/MeleeAttackActivator.h"

#include "combat/TargetsHolder.h"
#include "platform/content/Reflection.h"
#include "platform/routines/Waits.h"
#include "player/PlayerAnimationsController.h"

namespace bulwark {

namespace {
constexpr float kStopDelay = 0.4f;
}  // namespace

void MeleeAttackActivator::Start() {
    // Without a holder nothing here sets the flag, so the coroutine stays at its first wait.
    if (!_targetsHolder) return;
    _targetsHolder->OnFirstTargetDetected.Add(this, [this](DamageReciever* const&) { _hasTargets = true; });
    _targetsHolder->OnLastTargetLose.Add(this, [this](DamageReciever* const&) { _hasTargets = false; });
}

void MeleeAttackActivator::OnEnable() { StartCoroutine(AttackOnStop()); }

void MeleeAttackActivator::OnDisable() { StopAttack(); }

void MeleeAttackActivator::Attack() {
    if (_animationsController) _animationsController->Attack();
}

void MeleeAttackActivator::StopAttack() {
    if (_animationsController) _animationsController->StopAttack();
}

Routine MeleeAttackActivator::AttackOnStop() {
    while (true) {
        co_await WaitUntil{[this] { return _hasTargets; }};
        Attack();
        co_await WaitUntil{[this] { return !_hasTargets; }};
        co_await WaitForSeconds{kStopDelay};
        // The flag is read again after the delay. If a target is back by then, the stop is
        // skipped, the loop's first wait finds the flag set, and Attack repeats a value already
        // true.
        if (!_hasTargets) StopAttack();
    }
}

void MeleeAttackActivator::Reflect(FieldSet& f) {
    f.Field("_targetsHolder", _targetsHolder);
    f.Field("_animationsController", _animationsController);
}

BULWARK_COMPONENT(MeleeAttackActivator)

}  // namespace bulwark
