/*
 * Strikes in two steps: Attack drops the current target and plays the clip, and CompleteAttack,
 * subscribed to the clip's Attacked event, deals the damage and picks a target again. Without
 * _ultaEvents the second step is never subscribed, so the clip plays but no blow lands.
 */
#include "bosses/YetyUltimateAttack.h"

#include <vector>

#include "bosses/UltaEventsEmmiter.h"
#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "enemies/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"

namespace bulwark {

YetyUltimateAttack::YetyUltimateAttack() : _ultimateAttackHash(Animator::StringToHash("Ulta")) {}

void YetyUltimateAttack::Awake() {
    _enemyController = GetComponent<EnemyController>();
    if (_ultaEvents) _ultaEvents->Attacked.Add(this, &YetyUltimateAttack::CompleteAttack);
}

void YetyUltimateAttack::Attack() {
    if (_enemyController) _enemyController->ForgetTarget();
    PlayUlta(_animator, _ultimateAttackHash);
}

void YetyUltimateAttack::CompleteAttack() {
    // A copy: holders that die from the blow leave the holder's list while it is walked.
    std::vector<DamageReciever*> targets;
    // Taken before the first blow, one per target at the same index. A target destroyed by an
    // earlier blow is then skipped instead of being reached through a dangling pointer.
    std::vector<LifeWatch> lives;
    if (_targetsHolder) {
        targets = _targetsHolder->DamageRecievers();
        for (DamageReciever* target : targets) lives.push_back(target->Life());
    }
    const DamageInfo hit(_attacker, _damage, _damageOffset, _pushPower, false);
    for (size_t i = 0; i < targets.size(); ++i)
        if (lives[i].IsAlive()) targets[i]->TakeDamage(hit);
    // Runs even when nobody was in reach, since Attack has already made the boss forget its
    // target.
    if (_enemyController) _enemyController->ChooseTarget();
}

void YetyUltimateAttack::Reflect(FieldSet& f) {
    UltimateAttack::Reflect(f);
    f.Field("_animator", _animator);
    f.Field("_targetsHolder", _targetsHolder);
    f.Field("_attacker", _attacker);
    f.Field("_damage", _damage);
    f.Field("_damageOffset", _damageOffset);
    f.Field("_pushPower", _pushPower);
}

BULWARK_COMPONENT(YetyUltimateAttack)

}  // namespace bulwark
