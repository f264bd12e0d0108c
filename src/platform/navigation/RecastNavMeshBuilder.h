#pragma once

#include <memory>
#include <string>

#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavTypes.h"

class dtNavMesh;

namespace bulwark {

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;

// Voxelises bake geometry with Recast and turns the walkable surface into a single-tile
// Detour navmesh. Everything Recast-specific about baking stays in here.
class RecastNavMeshBuilder {
public:
    struct Result {
        NavStatus status = NavStatus::Failed;
        std::string error;  // what went wrong, when status is not Ok
        DetourNavMeshPtr mesh;
        int polygonCount = 0;
    };

    static Result Build(const NavBakeGeometry& geometry, const NavBakeSettings& settings);
};

}  // namespace bulwark
