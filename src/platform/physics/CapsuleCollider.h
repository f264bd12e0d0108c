#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace bulwark {

// A capsule around `center` (local): `height` end to end (caps included) along the local axis
// `direction` (0 = x, 1 = y, 2 = z), `radius` across. A height below twice the radius makes a
// sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;

    WorldShape ShapeAt(const WorldPose& pose) const override;
    void Reflect(FieldSet& f);
};

}  // namespace bulwark
