/*
 * Ties the hero's movement, health and animation together through events. Awake subscribes to the
 * death and Start to the beginning and end of a drag; those handlers drive the animations, and
 * LateUpdate feeds in the walking speed while a move is on. Death and rebirth work as a pair over
 * shared state: Die takes the model out from under the hero and remembers its local pose, and
 * Reborn puts it back.
 */
#include "player/PlayerController.h"

#include "combat/DamageReciever.h"
#include "equipment/ArmorChanger.h"
#include "equipment/BootsChanger.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerMove.h"
#include "player/ShootRotationController.h"
#include "weapons/WeaponChanger.h"

namespace bulwark {

class PlayerMove* PlayerController::PlayerMove() {
    if (!_playerMove) _playerMove = GetComponent<class PlayerMove>();
    return _playerMove;
}

class DamageReciever* PlayerController::DamageReciever() {
    if (!_damageReciever) _damageReciever = GetComponent<class DamageReciever>();
    return _damageReciever;
}

void PlayerController::Awake() {
    _animationsController = GetComponent<PlayerAnimationsController>();
    if (DamageReciever()) _damageReciever->Died.Add(this, &PlayerController::Die);
    else Log::Error("PlayerController on " + GetGameObject().Path() + " has no DamageReciever");
    // Lifting the finger makes the aim choose its target afresh. The PlayerMove() call in the
    // condition also fills _playerMove for the line below.
    if (PlayerMove() && _shootRotationController)
        _playerMove->FingerUpped.Add(_shootRotationController, &ShootRotationController::ForgetCurrentTarget);
}

void PlayerController::Start() {
    if (!PlayerMove()) return;
    _playerMove->MoveStarted.Add(this, &PlayerController::OnMoveStarted);
    _playerMove->FingerUpped.Add(this, &PlayerController::OnMoveEnded);
}

void PlayerController::LateUpdate() {
    if (_playerMove && _playerMove->IsActiveAndEnabled() && isMoving_ && _animationsController)
        _animationsController->SetMoveSpeed(_playerMove->CurrentSpeed());
}

void PlayerController::OnMoveStarted() {
    if (_animationsController) _animationsController->Move();
    isMoving_ = true;
}

void PlayerController::OnMoveEnded() {
    if (_animationsController) _animationsController->StopMove();
    isMoving_ = false;
}

GameObject* PlayerController::Model() const {
    Transform* t = _animationsController ? _animationsController->AnimatorTransform() : nullptr;
    return t ? &t->GetGameObject() : nullptr;
}

void PlayerController::Die(Attacker*) {
    GameObject* model = Model();
    // Only a separate model that still has a parent is detached. One that is already loose is
    // skipped, so a second death before Reborn keeps the pose saved by the first.
    if (model && model != &GetGameObject() && model->GetTransform().Parent()) {
        modelLocalPosition_ = model->GetTransform().LocalPosition();
        modelLocalRotation_ = model->GetTransform().LocalRotation();
        model->SetParent(nullptr);
        modelDetached_ = true;
    }
    if (_animationsController) _animationsController->Die();
    // Comes after the detaching, because a model still under the hero would go inactive with it.
    GetGameObject().SetActive(false);
}

void PlayerController::Reborn() {
    if (DamageReciever()) _damageReciever->Heal();
    GetGameObject().SetActive(true);
    GameObject* model = Model();
    if (model && modelDetached_) {
        // The saved pose is relative to the hero, so it is written after the parent is set; the
        // model then lands wherever the hero was moved before this call.
        model->SetParent(&GetGameObject());
        model->GetTransform().SetLocalPosition(modelLocalPosition_);
        model->GetTransform().SetLocalRotation(modelLocalRotation_);
        modelDetached_ = false;
    }
    if (_animationsController) _animationsController->DisableDieLayer(false);
    Reborned.Raise();
}

void PlayerController::DisableAttack() {
    if (_animationsController) _animationsController->Idle();
}

void PlayerController::DisableMove() {
    if (PlayerMove()) _playerMove->SetEnabled(false);
}

void PlayerController::Reflect(FieldSet& f) {
    f.Field("_shootRotationController", _shootRotationController);
    f.Field("_weaponChanger", _weaponChanger);
    f.Field("_armorChanger", _armorChanger);
    f.Field("_bootsChanger", _bootsChanger);
}

BULWARK_COMPONENT(PlayerController)

}  // namespace bulwark
