#include "shops/ObjectRotator.h"

#include <algorithm>

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Waits.h"
#include "shops/RotatorSettings.h"

namespace bulwark {

void ObjectRotator::ChangeObjectToRotate(Transform* newObject) {
    _objectToRotate = newObject;
    objectLife_ = newObject ? newObject->GetGameObject().Life() : LifeWatch{};
}

void ObjectRotator::OnBeginDrag(PointerEventData& eventData) {
    _mousePressPosition = {eventData.position.x, eventData.position.y, 0};
    // A drag that begins while another turns (a second finger) takes the turning over rather
    // than starting a second routine whose handle would be lost.
    if (_dragCoroutine) StopCoroutine(_dragCoroutine);
    _dragCoroutine = StartCoroutine(Rotate());
}

void ObjectRotator::OnDrag(PointerEventData& eventData) {
    if (!_settings) return;
    _rotationSpeed = (eventData.position.x - _mousePressPosition.x) * _settings->Sensivity();
    const float t = std::clamp(_settings->ForgetDistanceEase(), 0.0f, 1.0f);
    const Vector3 pointer = Input::MousePosition();
    const Vector3 p{pointer.x, pointer.y, 0};
    _mousePressPosition = _mousePressPosition + (p - _mousePressPosition) * t;
}

void ObjectRotator::OnEndDrag(PointerEventData&) {
    if (_dragCoroutine) StopCoroutine(_dragCoroutine);
    _dragCoroutine = {};
}

// The platform ends the routine with the deactivation; its handle goes with it.
void ObjectRotator::OnDisable() { _dragCoroutine = {}; }

Routine ObjectRotator::Rotate() {
    for (;;) {
        if (_settings && _objectToRotate && objectLife_.IsAlive()) {
            Transform& turned = *_objectToRotate;
            turned.SetLocalRotation(turned.LocalRotation() * Quaternion::AngleAxis(_rotationSpeed, _settings->RotateAxis()));
        }
        if (_settings && _rotationSpeed != 0) {
            const float t = std::clamp(_settings->AngularDrag() * Time::DeltaTime(), 0.0f, 1.0f);
            _rotationSpeed = _rotationSpeed + (0 - _rotationSpeed) * t;
        }
        co_await NextFrame{};
    }
}

// The turned object is not content: each shop hands it the hero on creation.
void ObjectRotator::Reflect(FieldSet& f) {
    f.Field("_settings", _settings);
}

BULWARK_COMPONENT(ObjectRotator)

}  // namespace bulwark
