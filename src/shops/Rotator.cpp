/*
 * Turns its object a little each frame, scaled by frame time: with the defaults, a 0.02 s frame
 * adds 0.1 about y.
 */
#include "shops/Rotator.h"

#include "platform/content/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace bulwark {

void Rotator::Update() { GetTransform().Rotate(_eulerVector * (Time::DeltaTime() * _rotationSpeed)); }

void Rotator::Reflect(FieldSet& f) {
    f.Field("_rotationSpeed", _rotationSpeed);
    f.Field("_eulerVector", _eulerVector);
}

BULWARK_COMPONENT(Rotator)

}  // namespace bulwark
