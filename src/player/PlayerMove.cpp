/*
 * Reads the pointer each frame and stores a direction whose length, from 0 to 1, grows with the
 * distance from the press point. Update hands it to the mover only while active; switching off or
 * disabling the component sends a zero direction instead, so the mover does not keep its last
 * heading.
 */
#include "player/PlayerMove.h"

#include <algorithm>

#include "enemies/MoveHandler.h"
#include "platform/content/Reflection.h"
#include "platform/input/Input.h"

namespace bulwark {

namespace {
constexpr float kFullSpeedDrag = 100;  // pixels
}  // namespace

void PlayerMove::Update() {
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 p = Input::MousePosition();
        _startMousePosition = {p.x, p.y, 0};
        MoveStarted.Raise();
    }
    if (Input::GetMouseButton(0)) {
        const Vector3 p = Input::MousePosition();
        _newMousePosition = {p.x, p.y, 0};
        const Vector3 drag{_newMousePosition.x - _startMousePosition.x, 0,
                           _newMousePosition.y - _startMousePosition.y};
        const float length = drag.Magnitude();
        _normalizedMagnitude = std::min(length / kFullSpeedDrag, 1.0f);
        // A drag of 30 pixels right and 40 up is 50 long, so the share is 0.5 and the direction
        // (0.3, 0, 0.4). A zero drag is caught before the division.
        _movementDirection = length > 0 ? drag / length * _normalizedMagnitude : Vector3::Zero();
    }
    if (Input::GetMouseButtonUp(0)) {
        _movementDirection = Vector3::Zero();
        FingerUpped.Raise();
    }
    if (_isActive) SetMoverDirection(_movementDirection);
}

void PlayerMove::SetIsActive(bool value) {
    _isActive = value;
    if (!value) {
        SetMoverDirection(Vector3::Zero());
        return;
    }
    // A finger that is already down gives no new press, so MoveStarted is raised here for the
    // listeners.
    if (Input::GetMouseButton(0)) {
        _movementDirection = Vector3::Zero();
        MoveStarted.Raise();
    }
}

void PlayerMove::OnDisable() {
    SetMoverDirection(Vector3::Zero());
    MoveStopped.Raise();
}

float PlayerMove::CurrentSpeed() const { return _moveHandler ? _moveHandler->CurrentSpeed() : 0.0f; }

void PlayerMove::SetMoverDirection(const Vector3& direction) {
    if (_moveHandler) _moveHandler->SetMovementDirection(direction);
}

void PlayerMove::Reflect(FieldSet& f) { f.Field("_moveHandler", _moveHandler); }

BULWARK_COMPONENT(PlayerMove)

}  // namespace bulwark
