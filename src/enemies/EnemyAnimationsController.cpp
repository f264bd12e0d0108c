/*
 * Turns calls such as Run or Punch into two bools on an Animator. The parameter hashes are looked
 * up once, at Awake or at the first call that finds a controller, and kept from then on. Until
 * that lookup succeeds, Run, Idle and Punch do nothing.
 */
#include "enemies/EnemyAnimationsController.h"

#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void EnemyAnimationsController::Awake() {
    BULWARK_GUARD(_animator, "has no animator");
    TakeParameters();
}

// The first two parameters of the controller. A controller set in code may reach the animator
// only when it awakes, after this component; then the parameters are taken at first use.
bool EnemyAnimationsController::TakeParameters() {
    if (_hasParameters) return true;
    if (!_animator) return false;
    // The controller the animator reports wins; its own controller field serves until there is
    // one.
    const AnimatorController* controller =
        _animator->Controller() ? _animator->Controller() : _animator->controller.Get();
    if (!controller) return false;
    if (controller->Parameters().size() < 2) {
        if (!_reported)
            Log::Error("Animator of " + GetGameObject().Path() + " needs run and punch as its first two parameters");
        // The lookup is retried at each call, so this flag keeps the error to one log line.
        _reported = true;
        return false;
    }
    _runParamHash = Animator::StringToHash(controller->Parameters()[0].name);
    _punchParamHash = Animator::StringToHash(controller->Parameters()[1].name);
    _hasParameters = true;
    return true;
}

void EnemyAnimationsController::Set(int hash, bool value) { _animator->SetBool(hash, value); }

void EnemyAnimationsController::Run() {
    if (!TakeParameters()) return;
    Set(_runParamHash, true);
    Set(_punchParamHash, false);
}

void EnemyAnimationsController::Idle() {
    if (!TakeParameters()) return;
    Set(_runParamHash, false);
    Set(_punchParamHash, false);
}

// The run bool is left as it was, while Run and Idle both clear punch.
void EnemyAnimationsController::Punch() {
    if (TakeParameters()) Set(_punchParamHash, true);
}

// Nothing in this class enables the animator again after this call.
void EnemyAnimationsController::Stop() {
    if (!_animator) return;
    _animator->StopPlayback();
    _animator->SetEnabled(false);
}

Transform* EnemyAnimationsController::AnimatorTransform() const {
    return _animator ? &_animator->GetTransform() : nullptr;
}

void EnemyAnimationsController::Reflect(FieldSet& f) { f.Field("_animator", _animator); }

BULWARK_COMPONENT(EnemyAnimationsController)

}  // namespace bulwark
