/*
 * Turns attack orders into a punch animation and fist contacts into hits. Attack only starts the
 * animation; the attack events then enable the detectors, a detected receiver is passed to the
 * Attacker, and the end event disables the detectors again. Awake makes these subscriptions and
 * looks up the components on the same object; where one is absent, the step that needs it is
 * skipped.
 */
#include "enemies/PunchEnemyAttacker.h"

#include "combat/Attacker.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void PunchEnemyAttacker::Awake() {
    _enemyController = GetComponent<EnemyController>();
    _attacker = GetComponent<class Attacker>();
    if (_attackEvents) {
        _attackEvents->AttackStarted.Add(this, &PunchEnemyAttacker::EnableDetectors);
        _attackEvents->AttackEnded.Add(this, &PunchEnemyAttacker::DisableDetectors);
    }
    for (TargetDetector* detector : _targetDetectors)
        if (detector) detector->OnTragetDetected.Add(this, &PunchEnemyAttacker::OnTargetDetected);
}

// Called only to fill the cached pointer; if the controller has none to give yet, the next call
// asks again.
void PunchEnemyAttacker::Start() { Animations(); }

// An enemy that dies mid-blow must not come back from its pool with open fists.
void PunchEnemyAttacker::OnDisable() { DisableDetectors(); }

EnemyAnimationsController* PunchEnemyAttacker::Animations() {
    if (!_animationsController && _enemyController) _animationsController = _enemyController->AnimationsController();
    return _animationsController;
}

void PunchEnemyAttacker::Attack() {
    if (EnemyAnimationsController* animations = Animations()) animations->Punch();
}

void PunchEnemyAttacker::StopAttack() {
    if (EnemyAnimationsController* animations = Animations()) animations->Idle();
}

// The damage figure is held by the Attacker, so without one the new value is dropped.
void PunchEnemyAttacker::ChangeDamage(int32_t newDamage) {
    if (_attacker) _attacker->ChangeDamage(newDamage);
}

void PunchEnemyAttacker::EnableDetectors() {
    for (TargetDetector* detector : _targetDetectors)
        if (detector) detector->Enable();
}

// Also reached from OnDisable, so it may run when no blow is under way.
void PunchEnemyAttacker::DisableDetectors() {
    for (TargetDetector* detector : _targetDetectors)
        if (detector) detector->Disable();
}

void PunchEnemyAttacker::OnTargetDetected(DamageReciever* const& receiver) {
    if (_attacker) _attacker->Attack(receiver);
}

void PunchEnemyAttacker::Reflect(FieldSet& f) {
    f.Field("_attackEvents", _attackEvents);
    f.Field("_targetDetectors", _targetDetectors);
}

BULWARK_COMPONENT(PunchEnemyAttacker)

}  // namespace bulwark
