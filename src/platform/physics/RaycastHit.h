#pragma once

#include "platform/core/Vector3.h"

namespace bulwark {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // unit, pointing out of the collider
    float distance = 0;
};

// Whether a query sees trigger colliders: as the world's setting says (on by default), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace bulwark
