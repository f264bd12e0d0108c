#pragma once

#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Vector3.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

class FieldSet;
class Routine;
class RotatorSettings;
class Transform;

// Drag-to-turn of a shown model: while a drag lasts the model turns each frame by a rate set
// from the finger's horizontal offset to a reference point that creeps after the finger; the
// rate decays by the angular drag. Lifting the finger stops the turning at once.
class ObjectRotator : public Component, public IDragHandler, public IBeginDragHandler, public IEndDragHandler {
public:
    RotatorSettings* _settings = nullptr;

    void Reflect(FieldSet& f);
    void OnDisable() override;

    void OnDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void ChangeObjectToRotate(Transform* newObject);

    float RotationSpeed() const { return _rotationSpeed; }
    Transform* ObjectToRotate() const { return _objectToRotate; }
    bool IsTurning() const { return static_cast<bool>(_dragCoroutine); }

private:
    Routine Rotate();

    Transform* _objectToRotate = nullptr;
    RoutineHandle _dragCoroutine;
    Vector3 _mousePressPosition;
    float _rotationSpeed = 0;
    LifeWatch objectLife_;
};

}  // namespace bulwark
