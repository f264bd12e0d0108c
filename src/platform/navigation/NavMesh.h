#pragma once

#include <optional>
#include <vector>

#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

// Static access to the current engine's navmesh, so components need no engine at hand.
class NavMesh {
public:
    // The nearest mesh point no farther than `maxDistance` from `position`.
    static std::optional<Vector3> SamplePosition(const Vector3& position, float maxDistance);
    // The corners of the shortest walk on the mesh from `from` to `to`, ending with the goal
    // (PartialResult: the walk ends as near `to` as the mesh allows).
    static NavStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
    // Bakes from explicit geometry (tools and tests; scenes bake through a NavMeshSurface).
    static NavStatus Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings = {});
};

}  // namespace bulwark
