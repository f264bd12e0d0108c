#pragma once

#include <optional>

#include "platform/physics/WorldShape.h"

namespace bulwark {

struct ShapeHit {
    float distance = 0;
    Vector3 normal;
};

// The first point where the ray origin + t * dir (dir of unit length, 0 <= t <= maxDistance)
// meets the shape's surface. A ray that starts inside the shape does not hit it; one that only
// touches the surface does.
std::optional<ShapeHit> RaycastShape(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance);

}  // namespace bulwark
