/*
 * Declares the static entry points for ray and sphere queries and for gravity. The class holds no
 * state of its own, so a gravity set here is shared by all users of that world.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/RaycastHit.h"

namespace bulwark {

class Collider;

// Physics queries on the current engine's world, reached statically from any component.
class Physics {
public:
    // As a bit mask, -1 has all 32 bits set, one for each layer.
    static constexpr std::int32_t AllLayers = -1;

    // The direction need not have unit length. Empty on a miss, and also for a direction of almost
    // no length or a negative distance.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             std::int32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              std::int32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A negative or non-finite radius gives an empty list.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();
    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace bulwark
