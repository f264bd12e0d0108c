#pragma once

#include <optional>

#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

// Static access to the current engine's navmesh, so components need no engine at hand.
class NavMesh {
public:
    // The nearest mesh point no farther than `maxDistance` from `position`.
    static std::optional<Vector3> SamplePosition(const Vector3& position, float maxDistance);
    // Bakes from explicit geometry (tools and tests; scenes bake through a NavMeshSurface).
    static NavStatus Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings = {});
};

}  // namespace bulwark
