/*
 * Lets a boss punch until a random count of finished punches is reached, then plays its ultimate.
 * Attack starts a punch animation; the punch events switch the target detectors on and off, and a
 * detected target goes to the Attacker. The end event also adds to the count and plays the
 * ultimate when it is due, after which a new count is drawn. The ultimate's own events pause and
 * resume the enemy's movement.
 */
#include "bosses/BossAttacker.h"

#include <algorithm>

#include "bosses/UltaEventsEmmiter.h"
#include "bosses/UltimateAttack.h"
#include "combat/Attacker.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bulwark {

void IntPair::Reflect(FieldSet& f) {
    f.Field("x", x);
    f.Field("y", y);
}

void BossAttacker::Awake() {
    _enemyController = GetComponent<EnemyController>();
    _attacker = GetComponent<class Attacker>();
    if (_attackEvents) {
        _attackEvents->AttackStarted.Add(this, &BossAttacker::OnAttackStarted);
        _attackEvents->AttackEnded.Add(this, &BossAttacker::OnAttackEnded);
    }
    for (TargetDetector* detector : _targetDetectors)
        if (detector) detector->OnTragetDetected.Add(this, &BossAttacker::OnTragetDetected);
    // Logged and not fatal: the punches are wired up above and work without an ultimate.
    if (!_ultimateAttack || !_ultimateAttack->UltaEvents()) {
        Log::Error("BossAttacker on " + GetGameObject().Path() + " has no ultimate attack with its clip's events");
    } else if (_enemyController) {
        UltaEventsEmmiter& events = *_ultimateAttack->UltaEvents();
        events.AttackStarted.Add(_enemyController, &EnemyController::PauseMove);
        events.AttackEnded.Add(_enemyController, &EnemyController::ResumeMove);
    }
    _attacksToUlta = NextAttacksToUlta();
}

void BossAttacker::Start() { Animations(); }

// A boss killed mid-blow must not come back from its pool with open fists.
void BossAttacker::OnDisable() { DisableDetectors(); }

// X to Y, both included. A range written high to low counts from low to high; below 0 is 0.
int32_t BossAttacker::NextAttacksToUlta() const {
    // {7, 3} gives 3 to 7, and {-2, -1} gives 0 to 0. Random::Range leaves out its upper bound,
    // hence high + 1: Range(3, 8) can return 7.
    const int32_t low = std::max(0, std::min(_ultimateAfterAttacks.x, _ultimateAfterAttacks.y));
    const int32_t high = std::max(low, std::max(_ultimateAfterAttacks.x, _ultimateAfterAttacks.y));
    return Random::Range(low, high + 1);
}

EnemyAnimationsController* BossAttacker::Animations() {
    // Looked up at each call until found, then kept; callers still check for null.
    if (!_animationsController && _enemyController) _animationsController = _enemyController->AnimationsController();
    return _animationsController;
}

void BossAttacker::Attack() {
    // OnAttackEnded plays a due ultimate itself, so the count is found already reached here only
    // when the number drawn is 0.
    if (_attackedTimes < _attacksToUlta) {
        if (EnemyAnimationsController* animations = Animations()) animations->Punch();
        return;
    }
    PlayUltimateAttack();
}

void BossAttacker::StopAttack() {
    if (EnemyAnimationsController* animations = Animations()) animations->Idle();
    // A punch cut short may not send its end event, so the detectors are switched off here as
    // well.
    DisableDetectors();
}

void BossAttacker::ChangeDamage(int32_t newDamage) {
    if (_attacker) _attacker->ChangeDamage(newDamage);
}

void BossAttacker::PlayUltimateAttack() {
    if (_ultimateAttack) _ultimateAttack->Attack();
    _attackedTimes = 0;
    _attacksToUlta = NextAttacksToUlta();
}

void BossAttacker::OnAttackStarted() { EnableDetectors(); }

void BossAttacker::OnAttackEnded() {
    DisableDetectors();
    ++_attackedTimes;
    // With 3 drawn, the third finished punch makes 3 >= 3 true and the ultimate starts at once,
    // without waiting for another Attack call.
    if (_attackedTimes >= _attacksToUlta) PlayUltimateAttack();
}

void BossAttacker::EnableDetectors() {
    for (TargetDetector* detector : _targetDetectors)
        if (detector) detector->Enable();
}

void BossAttacker::DisableDetectors() {
    for (TargetDetector* detector : _targetDetectors)
        if (detector) detector->Disable();
}

void BossAttacker::OnTragetDetected(DamageReciever* const& target) {
    if (_attacker) _attacker->Attack(target);
}

void BossAttacker::Reflect(FieldSet& f) {
    f.Field("_attackEvents", _attackEvents);
    f.Field("_ultimateAttack", _ultimateAttack);
    f.Field("_targetDetectors", _targetDetectors);
    f.Field("_ultimateAfterAttacks", _ultimateAfterAttacks);
}

BULWARK_COMPONENT(BossAttacker)

}  // namespace bulwark
