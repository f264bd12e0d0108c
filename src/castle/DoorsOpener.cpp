/*
 * Turns the two doors in opposite directions with tweens, each new turn replacing the door's
 * previous one.
 */
#include "castle/DoorsOpener.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace bulwark {

void DoorsOpener::Open() {
    TurnTo(_leftDoor, OpenAngle);
    TurnTo(_rightDoor, -OpenAngle);
}

void DoorsOpener::Close() {
    TurnTo(_leftDoor, 0.0f);
    TurnTo(_rightDoor, 0.0f);
}

void DoorsOpener::TurnTo(GameObject* door, float angle) {
    if (!door) return;
    Transform& t = door->GetTransform();
    // Without this, an Open during a Close would leave two tweens driving the same rotation. The
    // new turn starts from wherever the door stands.
    TransformTweens::Kill(t);
    TransformTweens::LocalRotate(t, Vector3(0, 0, angle), _openDuration, RotateMode::Fast).SetEase(_ease);
}

void DoorsOpener::Reflect(FieldSet& f) {
    f.Field("_leftDoor", _leftDoor);
    f.Field("_rightDoor", _rightDoor);
    f.Field("_openDuration", _openDuration);
    f.Field("_ease", _ease);
}

BULWARK_COMPONENT(DoorsOpener)

}  // namespace bulwark
