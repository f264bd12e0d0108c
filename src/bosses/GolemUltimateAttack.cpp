/*
 * Throws a rock as the golem's ultimate. Attack just starts the animation; the rock leaves when
 * the Attacked event calls CompleteAttack, which takes it from the pool, puts it at the throw
 * point and gives it its damage.
 */
#include "bosses/GolemUltimateAttack.h"

#include "bosses/UltaEventsEmmiter.h"
#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"

namespace bulwark {

GolemUltimateAttack::GolemUltimateAttack() : _ultimateAttackHash(Animator::StringToHash("Ulta")) {}

void GolemUltimateAttack::Awake() {
    if (_ultaEvents) _ultaEvents->Attacked.Add(this, &GolemUltimateAttack::CompleteAttack);
    if (!_ammoPool || !_throwPoint)
        Log::Error("GolemUltimateAttack on " + GetGameObject().Path() + " has no projectile pool or throw point");
}

void GolemUltimateAttack::Attack() {
    PlayUlta(_animator, _ultimateAttackHash);
}

void GolemUltimateAttack::CompleteAttack() {
    // Awake logs a missing pool or throw point but does not stop the attack, so the animation can
    // still play and this test ends it without a rock.
    if (!_ammoPool || !_throwPoint) return;
    Ammo* rock = _ammoPool->Get();
    if (!rock) return;
    const Transform& from = _throwPoint->GetTransform();
    Transform& placed = rock->GetTransform();
    placed.SetPosition(from.Position());
    placed.SetRotation(from.Rotation());
    rock->Init(DamageInfo(_attacker, _damage, _damageOffset, 0, false), false);
}

void GolemUltimateAttack::Reflect(FieldSet& f) {
    // Without this call the fields that the base class reflects would be left out.
    UltimateAttack::Reflect(f);
    f.Field("_animator", _animator);
    f.Field("_throwPoint", _throwPoint);
    f.Field("_ammoPool", _ammoPool);
    f.Field("_attacker", _attacker);
    f.Field("_damage", _damage);
    f.Field("_damageOffset", _damageOffset);
}

BULWARK_COMPONENT(GolemUltimateAttack)

}  // namespace bulwark
