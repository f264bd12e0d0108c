/*
 * Picks a target and turns the character towards it a little each frame. A first detection, or a
 * loss that leaves others listed, ends in SwitchTarget, which replaces the target, its life token,
 * the death subscription and the turning routine together. DropCurrentTarget undoes the first
 * three; the routine is stopped separately or ends by itself once CurrentTarget gives null.
 */
#include "player/ShootRotationController.h"

#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "enemies/MoveHandler.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/routines/Waits.h"

namespace bulwark {

void ShootRotationController::Awake() {
    if (!_targetsHolder) {
        Log::Error("ShootRotationController on " + GetGameObject().Path() + " has no _targetsHolder");
        return;
    }
    _targetsHolder->OnFirstTargetDetected.Add(this, &ShootRotationController::SwitchTarget);
    // Only drops the target: the turning routine finds it empty on its next pass and ends.
    _targetsHolder->OnLastTargetLose.Add(this, [this](DamageReciever* const&) { DropCurrentTarget(); });
    _targetsHolder->OnTargetLose.Add(this, &ShootRotationController::OnTargetLose);
}

DamageReciever* ShootRotationController::CurrentTarget() const {
    // The raw pointer stays set when the target is destroyed, so the token decides whether it may
    // be handed out.
    return _currentTarget && targetLife_.IsAlive() ? _currentTarget : nullptr;
}

// Letting go of a target also stops listening to its death, so an enemy that is aimed at again
// and again (pooled enemies come back) never gathers listeners.
void ShootRotationController::DropCurrentTarget() {
    if (_currentTarget && targetLife_.IsAlive())
        _currentTarget->Died.Remove(this, &ShootRotationController::OnTargetDied);
    _currentTarget = nullptr;
    targetLife_ = {};
}

void ShootRotationController::SwitchTarget(DamageReciever* target) {
    if (!target) return;
    if (_lookAtCoroutine) StopCoroutine(_lookAtCoroutine);
    DropCurrentTarget();
    _currentTarget = target;
    targetLife_ = target->Life();
    _lookAtCoroutine = StartCoroutine(LookAtTarget());
    target->Died.Add(this, &ShootRotationController::OnTargetDied);
}

void ShootRotationController::OnTargetLose(DamageReciever* target) {
    // Losing a target that is not the one aimed at leaves the aim alone.
    if (target && target == _currentTarget) ForgetCurrentTarget();
}

void ShootRotationController::OnTargetDied(Attacker*) { ForgetCurrentTarget(); }

void ShootRotationController::ForgetCurrentTarget() {
    if (_currentTarget) {
        if (_lookAtCoroutine) StopCoroutine(_lookAtCoroutine);
        _lookAtCoroutine = {};
        DropCurrentTarget();
    }
    // Runs even when there was no current target, so lifting the finger can pick one anew. The
    // checks here also cover GetNearest, which uses the holder untested.
    if (_targetsHolder && !_targetsHolder->DamageRecievers().empty()) SwitchTarget(GetNearest());
}

DamageReciever* ShootRotationController::GetNearest() const {
    const Vector3 own = GetTransform().Position();
    DamageReciever* nearest = nullptr;
    float best = 0;
    for (DamageReciever* r : _targetsHolder->DamageRecievers()) {
        const float d = (r->GetTransform().Position() - own).SqrMagnitude();
        if (!nearest || d < best) {  // strictly nearer: the first listed wins a tie
            nearest = r;
            best = d;
        }
    }
    return nearest;
}

Routine ShootRotationController::LookAtTarget() {
    while (CurrentTarget()) {
        TurnTowardsTarget();
        co_await NextFrame{};
    }
    _lookAtCoroutine = {};
}

void ShootRotationController::TurnTowardsTarget() {
    // While the character is being steered the routine keeps running without turning it, and
    // turning resumes once the direction is zero again.
    if (!_character || _character->MovementDirection() != Vector3::Zero()) return;
    Transform& character = _character->GetTransform();
    const Vector3 from = character.Position();
    const Vector3 to = _currentTarget->GetTransform().Position();
    const Vector3 offset{to.x - from.x, 0, to.z - from.z};
    // A target straight above or below gives no horizontal direction to look in.
    if (offset.SqrMagnitude() == 0) return;
    // Each step covers a share of the angle that is left. At speed 10 and a frame of 0.02 seconds
    // the share is 0.2, so a gap of 90 degrees shrinks by 18, then by 14.4.
    character.SetRotation(
        Quaternion::Slerp(character.Rotation(), Quaternion::LookRotation(offset), _rotationSpeed * Time::DeltaTime()));
}

void ShootRotationController::Reflect(FieldSet& f) {
    f.Field("_character", _character);
    f.Field("_targetsHolder", _targetsHolder);
    f.Field("_rotationSpeed", _rotationSpeed);
}

BULWARK_COMPONENT(ShootRotationController)

}  // namespace bulwark
