#pragma once

#include <vector>

#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"

namespace bulwark {

// The voxel grid and limits one bake runs with, in Recast's units (cells), worked out from the
// bake settings and the geometry's bounds. Every navigation backend bakes from the same numbers.
struct NavBakeConfig {
    static constexpr int kVertsPerPoly = 6;
    static constexpr int kMergeRegionCells = 20 * 20;
    static constexpr unsigned char kNullArea = 0;
    static constexpr unsigned char kWalkableArea = 63;
    static constexpr unsigned short kWalkableFlag = 1;

    float cellSize = 0, cellHeight = 0, walkableSlopeAngle = 0;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
    int maxEdgeLen = 0;
    float maxSimplificationError = 0;
    int minRegionArea = 0, mergeRegionArea = kMergeRegionCells, maxVertsPerPoly = kVertsPerPoly;
    float detailSampleDist = 0, detailSampleMaxError = 0;
    float bmin[3]{}, bmax[3]{};
    int width = 0, height = 0;

    static NavBakeConfig From(const NavBakeGeometry& geometry, const NavBakeSettings& settings);
};

// One area per triangle: ground flat enough to walk on is walkable; steep ground and every
// obstacle are not.
std::vector<unsigned char> NavTriangleAreas(const NavBakeGeometry& geometry, float slopeDeg);

// The solids' ground-clearing ranges: ground an agent could step down to from a solid's bottom
// counts as inside it; a ground solid keeps its own top. False when the solid clears nothing.
bool NavSolidClearRange(const NavBakeGeometry::Solid& solid, const NavBakeSettings& settings, float& bottom,
                        float& top);

}  // namespace bulwark
