/*
 * Turns bake settings in world units and the geometry's bounds into voxel counts, and works out
 * which triangles can be walked on and which heights a solid clears. From divides by both cell
 * sizes without checking them, so the settings need to have come through NavBakeSettings::Problems
 * with no complaint. The areas come back in triangle order, matching the geometry's kinds.
 */
#include "platform/navigation/NavBakeConfig.h"

#include <cmath>

namespace bulwark {

NavBakeConfig NavBakeConfig::From(const NavBakeGeometry& geometry, const NavBakeSettings& s) {
    NavBakeConfig cfg;
    cfg.cellSize = s.cellSize;
    cfg.cellHeight = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so rounding never makes the agent smaller
    // or a better climber. A radius of 0.4 with cells of 1/6 is 2.4, so 3 cells; a climb of 0.45
    // with cells of 0.1 is 4.5, so 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    Vector3 min, max;
    geometry.Bounds(min, max);
    // Voxel boundaries at whole multiples of the cell height, wherever the geometry starts, so
    // level ground at y = 0 (or 1, ...) lies on one.
    min.y = std::floor(min.y / s.cellHeight) * s.cellHeight;
    // Room above the highest ground for the agent to stand.
    max.y += s.agentHeight;
    cfg.bmin[0] = min.x, cfg.bmin[1] = min.y, cfg.bmin[2] = min.z;
    cfg.bmax[0] = max.x, cfg.bmax[1] = max.y, cfg.bmax[2] = max.z;
    // A grid too large to count in an int is left at 0 columns: the bake refuses it by its bounds.
    auto cells = [&](int axis) {
        // Adding 0.5 before the cut rounds to the nearest cell: 10.1 units at a cell size of 0.25
        // is 40.4 cells, so 40. Geometry without vertices gives minus infinity here and ends up at
        // 0.
        const double n = (static_cast<double>(cfg.bmax[axis]) - cfg.bmin[axis]) / cfg.cellSize + 0.5;
        return n >= 0 && n < 1e9 ? static_cast<int>(n) : 0;
    };
    cfg.width = cells(0);
    cfg.height = cells(2);
    return cfg;
}

std::vector<unsigned char> NavTriangleAreas(const NavBakeGeometry& geometry, float slopeDeg) {
    // A unit normal's y is the cosine of the face's slope, so the angle becomes a least y: 45
    // degrees gives about 0.707.
    const float minUp = std::cos(slopeDeg / 180.0f * 3.14159265f);
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    std::vector<unsigned char> areas(geometry.TriangleCount(), NavBakeConfig::kNullArea);
    for (size_t t = 0; t < areas.size(); ++t) {
        if (geometry.Kinds()[t] != NavBakeGeometry::Kind::Ground) continue;
        const float* a = &v[idx[t * 3] * 3];
        const float* b = &v[idx[t * 3 + 1] * 3];
        const float* c = &v[idx[t * 3 + 2] * 3];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area has no normal and stays null; the len test also avoids dividing
        // by zero.
        if (len > 0 && n[1] / len > minUp) areas[t] = NavBakeConfig::kWalkableArea;
    }
    return areas;
}

// With a climb of 0.4 and a cell height of 0.1, an obstacle from 0 to 3 clears -0.4 to 3, and a
// ground solid of that size -0.4 to 2.5. The climb cancels out for ground, so a ground solid
// thinner than one cell height clears nothing.
bool NavSolidClearRange(const NavBakeGeometry::Solid& solid, const NavBakeSettings& s, float& bottom, float& top) {
    top = solid.maxY;
    if (solid.kind == NavBakeGeometry::Kind::Ground) top -= s.agentClimb + s.cellHeight;
    bottom = solid.minY - s.agentClimb;
    return top >= bottom;
}

}  // namespace bulwark
