/*
 * Checks the settings and geometry, packs them into flat arrays and passes those to the JavaScript
 * bake in one blocking call. The arrays belong to this call or to the geometry, so the JavaScript
 * side has to be done with the pointers when it returns. Its result is a NavStatus number, with a
 * message in a fixed buffer on failure.
 */
#include "platform/web/WebNavMeshBuilder.h"

#include <emscripten.h>

#include <vector>

#include "platform/navigation/NavBakeConfig.h"

// clang-format off
EM_JS(int, bulwark_nav_bake, (const float* cfg, const float* verts, int nverts, const int* tris, int ntris,
                              const unsigned char* areas, const float* solids, int solidsLen, char* err, int errLen), {
    return Module.bulwarkNav.bake(cfg, verts, nverts, tris, ntris, areas, solids, solidsLen, err, errLen);
});
// clang-format on

namespace bulwark {

NavStatus WebNavMeshBuilder::Build(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error) {
    if (std::string problems = settings.Problems(); !problems.empty()) {
        error = "bad bake settings: " + problems;
        return NavStatus::InvalidParam;
    }
    if (!geometry.HasGround()) {
        error = "no ground to bake";
        return NavStatus::InvalidParam;
    }
    const NavBakeConfig c = NavBakeConfig::From(geometry, settings);
    // The values have no names on the other side, so their order and count are the contract: a
    // change here needs the same change in the JavaScript reader. Integers travel as floats.
    const float cfg[26] = {c.cellSize, c.cellHeight, c.walkableSlopeAngle, float(c.walkableHeight),
                           float(c.walkableClimb), float(c.walkableRadius), float(c.maxEdgeLen),
                           c.maxSimplificationError, float(c.minRegionArea), float(c.mergeRegionArea),
                           float(c.maxVertsPerPoly), c.detailSampleDist, c.detailSampleMaxError, float(c.width),
                           float(c.height), c.bmin[0], c.bmin[1], c.bmin[2], c.bmax[0], c.bmax[1], c.bmax[2],
                           settings.agentHeight, settings.agentRadius, settings.agentClimb,
                           float(NavBakeConfig::kWalkableFlag), float(NavBakeConfig::kWalkableArea)};
    std::vector<unsigned char> areas = NavTriangleAreas(geometry, settings.agentSlope);
    std::vector<float> solids;
    for (const NavBakeGeometry::Solid& solid : geometry.Solids()) {
        float bottom = 0, top = 0;
        // A solid without a clear range adds nothing to the array, not even an empty record.
        if (!NavSolidClearRange(solid, settings, bottom, top)) continue;
        // Each record is point count, bottom, top, then three floats a point, so the count tells
        // the reader where the next record starts. A four-point outline holds 12 floats: it writes
        // 4 as its count and takes 15 floats in all.
        solids.push_back(static_cast<float>(solid.outline.size() / 3));
        solids.push_back(bottom);
        solids.push_back(top);
        solids.insert(solids.end(), solid.outline.begin(), solid.outline.end());
    }
    // Zeroed, so it reads as an empty string if the bake writes no message.
    char err[512] = {};
    const int status = bulwark_nav_bake(cfg, geometry.Vertices().data(), static_cast<int>(geometry.Vertices().size() / 3),
                                        geometry.Indices().data(), static_cast<int>(geometry.TriangleCount()),
                                        areas.data(), solids.data(), static_cast<int>(solids.size()), err, sizeof err);
    if (status != static_cast<int>(NavStatus::Ok)) error = err;
    return static_cast<NavStatus>(status);
}

}  // namespace bulwark
