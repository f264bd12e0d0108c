#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;
class MoveHandler;

// Turns a finger drag anywhere on the screen into the hero's movement direction: full speed
// at a drag of 100 pixels from where the finger went down, right on the screen along +x and up
// along +z. The events follow the finger whether or not the direction is handed on.
class PlayerMove : public Component {
public:
    class MoveHandler* _moveHandler = nullptr;

    Event<> MoveStarted;
    Event<> MoveStopped;
    Event<> FingerUpped;

    void Reflect(FieldSet& f);
    void Update() override;
    void OnDisable() override;

    const Vector3& MovementDirection() const { return _movementDirection; }
    // The length of the mover's direction.
    float CurrentSpeed() const;
    class MoveHandler* MoveHandler() const { return _moveHandler; }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value);

private:
    void SetMoverDirection(const Vector3& direction);

    Vector3 _startMousePosition;
    Vector3 _newMousePosition;
    Vector3 _movementDirection;
    float _normalizedMagnitude = 0;
    bool _isActive = true;
};

}  // namespace bulwark
