/*
 * Forwards the static navmesh calls to the current engine's NavigationSystem and keeps no state of
 * its own; sampling and path finding there first run a waiting bake, while Bake builds from the
 * given geometry at once.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationSystem.h"

namespace bulwark {

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& position, float maxDistance) {
    return Engine::Current().System<NavigationSystem>().SamplePosition(position, maxDistance);
}

NavStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    return Engine::Current().System<NavigationSystem>().FindPath(from, to, corners);
}

NavStatus NavMesh::Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings) {
    return Engine::Current().System<NavigationSystem>().Bake(geometry, settings);
}

}  // namespace bulwark
