#include "bosses/WebAnimationsController.h"

#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void WebAnimationsController::Awake() {
    if (!_animator) Log::Error("WebAnimationsController on " + GetGameObject().Path() + " has no animator");
    TakeParameter();
}

// A controller set in code may reach the animator only when it awakes, after this component;
// then the parameter is taken at first use.
bool WebAnimationsController::TakeParameter() {
    if (_hasParameter) return true;
    if (!_animator) return false;
    const AnimatorController* controller = _animator->Controller() ? _animator->Controller() : _animator->controller.Get();
    if (!controller || controller->Parameters().empty()) return false;
    _moveHash = Animator::StringToHash(controller->Parameters()[0].name);
    _hasParameter = true;
    return true;
}

void WebAnimationsController::Move() {
    if (TakeParameter()) _animator->SetBool(_moveHash, true);
}

void WebAnimationsController::StopMove() {
    if (TakeParameter()) _animator->SetBool(_moveHash, false);
}

void WebAnimationsController::Reflect(FieldSet& f) { f.Field("_animator", _animator); }

BULWARK_COMPONENT(WebAnimationsController)

}  // namespace bulwark
