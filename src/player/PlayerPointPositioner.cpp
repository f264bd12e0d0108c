/*
 * Runs a shop area's sequence from entry to exit. PlayerEntered starts a wait; when it ends,
 * PlacePlayer switches steering off and moves the hero, the end of that move calls TurnToSpot, and
 * the end of the turn raises PlaceEnded. Leaving during the wait cancels it with PlaceFailed.
 * Within this class only Exit switches steering back on. Two routine handles tell what is pending,
 * and _isEnabled gates both entering and leaving.
 */
#include "player/PlayerPointPositioner.h"

#include "foundation/AppearManager.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Waits.h"
#include "platform/tween/TransformTweens.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "player/ShopMarker.h"

namespace bulwark {

void PlayerPointPositioner::Inject(Container& container) {
    if (PlayerController* player = container.Resolve<PlayerController>()) _player = player;
}

void PlayerPointPositioner::OnEnable() {
    // The routines ended with the last deactivation; their handles are stale.
    _placeDelayCoroutine = {};
    _enableDelayCoroutine = {};
    // Even a zero delay goes through the routine, which sets _isEnabled and then resets the
    // outline and the marker through PlayerExited.
    Enable(0);
}

void PlayerPointPositioner::PlayerEntered() {
    if (!_isEnabled) return;
    // A second entry restarts the delay from zero instead of leaving two waits running.
    if (_placeDelayCoroutine) StopCoroutine(_placeDelayCoroutine);
    _placeDelayCoroutine = StartCoroutine(WaitForPlace());
    if (_enabledOutline) _enabledOutline->Disable(0);
    if (_shopMarker) _shopMarker->PlayerEnterShop();
}

Routine PlayerPointPositioner::WaitForPlace() {
    co_await WaitForSeconds{_placeDelay};
    // The delay alone is not enough: a hero still crossing the area is not taken over until its
    // speed falls below 0.01. With no hero or no PlayerMove the wait ends at once and PlacePlayer
    // makes its own check.
    co_await WaitUntil{[this] {
        class PlayerMove* move = _player ? _player->PlayerMove() : nullptr;
        return !move || move->CurrentSpeed() < 0.01f;
    }};
    // Cleared first: PlaceStarted's listeners may already ask whether a wait is pending.
    _placeDelayCoroutine = {};
    PlacePlayer();
}

void PlayerPointPositioner::PlacePlayer() {
    if (!_player || !_playerTargetPoint) {
        Log::Error("PlayerPointPositioner on '" + GetGameObject().Path() + "' needs a hero and a _playerTargetPoint");
        return;
    }
    if (class PlayerMove* move = _player->PlayerMove()) move->SetIsActive(false);
    if (PlayerAnimationsController* animations = _player->AnimationsController()) {
        animations->SetMoveSpeed(0.5f);
        animations->Move();
    }
    PlaceStarted.Raise();

    Transform& hero = _player->GetTransform();
    const Vector3 spot = _playerTargetPoint->GetTransform().Position();
    const Vector3 target{spot.x, hero.Position().y, spot.z};
    // A hero already on the spot has no direction to look in, so this turn is skipped; the move
    // still runs and leads on to TurnToSpot.
    if (Vector3::Distance(target, hero.Position()) > 1e-4f) TransformTweens::LookAt(hero, target, _rotationDuration);
    TransformTweens::Move(hero, target, _placeDuration)
        .SetEase(Ease::Linear)
        .SetLink(_player->GetGameObject())
        .OnComplete([this, life = Life()] {
            // The tween is linked to the hero and not to this object, so it can complete after
            // this object is gone. The token is captured by value and checked before any member is
            // used.
            if (life.IsAlive()) TurnToSpot();
        });
}

void PlayerPointPositioner::TurnToSpot() {
    if (PlayerAnimationsController* animations = _player->AnimationsController()) {
        animations->SetMoveSpeed(0);
        animations->StopMove();
    }
    TransformTweens::RotateQuaternion(_player->GetTransform(), _playerTargetPoint->GetTransform().Rotation(),
                                      _rotationDuration)
        .SetLink(_player->GetGameObject())
        .OnComplete([this, life = Life()] {
            if (life.IsAlive()) PlaceEnded.Raise();
        });
}

void PlayerPointPositioner::PlayerExited() {
    if (!_isEnabled) return;
    // The handle is empty once the placing has begun, so going out after that does not count as a
    // failure.
    if (_placeDelayCoroutine) {
        StopCoroutine(_placeDelayCoroutine);
        _placeDelayCoroutine = {};
        PlaceFailed.Raise();
    }
    if (_enabledOutline) _enabledOutline->Enable(0);
    if (_shopMarker) _shopMarker->PlayerExitShop();
}

void PlayerPointPositioner::Exit() {
    if (_player)
        if (class PlayerMove* move = _player->PlayerMove()) move->SetIsActive(true);
    Exited.Raise();
}

void PlayerPointPositioner::Disable() {
    // A pending enable would otherwise switch the area back on after this call.
    if (_enableDelayCoroutine) {
        StopCoroutine(_enableDelayCoroutine);
        _enableDelayCoroutine = {};
    }
    if (_enabledOutline) _enabledOutline->Disable(0);
    if (_shopMarker) _shopMarker->PlayerEnterShop();
    _isEnabled = false;
}

void PlayerPointPositioner::Enable(float delay) { _enableDelayCoroutine = StartCoroutine(EnableDelayed(delay)); }

Routine PlayerPointPositioner::EnableDelayed(float delay) {
    co_await WaitForSeconds{delay};
    _isEnabled = true;
    // _isEnabled has to be set before this call, since PlayerExited returns early while it is
    // false.
    PlayerExited();
    _enableDelayCoroutine = {};
}

void PlayerPointPositioner::Reflect(FieldSet& f) {
    f.Field("_playerTargetPoint", _playerTargetPoint);
    f.Field("_placeDelay", _placeDelay);
    f.Field("_placeDuration", _placeDuration);
    f.Field("_rotationDuration", _rotationDuration);
    f.Field("_enabledOutline", _enabledOutline);
    f.Field("_shopMarker", _shopMarker);
    f.Field("_player", _player);
}

BULWARK_COMPONENT(PlayerPointPositioner)
BULWARK_OPERATIONS(PlayerPointPositioner, ops.Add("PlayerEntered", &PlayerPointPositioner::PlayerEntered);
                   ops.Add("PlayerExited", &PlayerPointPositioner::PlayerExited);
                   ops.Add("Exit", &PlayerPointPositioner::Exit); ops.Add("Disable", &PlayerPointPositioner::Disable);
                   ops.Add("Enable", &PlayerPointPositioner::Enable);)

}  // namespace bulwark
