/*
 * Bakes geometry into one Detour tile by running Recast's pipeline from start to finish. Settings,
 * geometry and grid size are checked before the voxel grid is allocated, then each stage feeds the
 * next: heightfield, compact heightfield, regions, contours, polygons, height detail, packed tile.
 * Any failure returns at once with a status and a text, to which a Recast stage adds the errors
 * its context collected. Intermediate results sit in owning pointers, so an early return frees
 * them; the packed tile data is the one raw buffer.
 */
#include "platform/navigation/RecastNavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/navigation/NavBakeConfig.h"

namespace bulwark {

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's own free function; a
// plain delete would not match that allocator.
void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Given to polygons of the walkable area only; Detour's standard query filter passes a polygon
// only if it shares a flag bit with the filter.
constexpr unsigned short kWalkableFlag = NavBakeConfig::kWalkableFlag;

// Keeps Recast's error lines so a failed bake can say why.
class CollectingContext final : public rcContext {
public:
    // The base constructor switches on both logging and timers; only the log is wanted.
    CollectingContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    // Warnings and progress lines are dropped; several errors are joined as "first; second".
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

// The free function is a template argument, so the deleter holds no state and one template serves
// each Recast type below.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The largest world the game bakes: coordinates within ±kMaxWorldExtent units, and a voxel grid
// of at most kMaxGridCells columns and kMaxGridLayers cell heights (Recast keeps span heights
// in 13 bits). Beyond these a bake would overflow Recast's sizes or ask for gigabytes.
constexpr double kMaxWorldExtent = 5000.0;
// About 16.8 million columns, roughly a square of 4096 by 4096.
constexpr double kMaxGridCells = 16.0 * 1024 * 1024;
// Stays under the 8191 that 13 bits can hold.
constexpr double kMaxGridLayers = 8000.0;

// Seven significant digits without padding: 5000.25 reads "5000.25", where std::to_string would
// give "5000.250000".
std::string Shown(float v) {
    std::ostringstream s;
    s.precision(7);
    s << v;
    return s.str();
}

// Empty when every vertex and outline point is finite and inside the world the game supports.
std::string GeometryProblems(const NavBakeGeometry& geometry) {
    // The finite test is needed on its own, since a NaN compares false with any limit and would
    // pass as inside. Exactly 5000 is still inside.
    auto outside = [](float v) { return !std::isfinite(v) || std::fabs(static_cast<double>(v)) > kMaxWorldExtent; };
    for (float v : geometry.Vertices())
        if (outside(v))
            return "a baked shape reaches " + Shown(v) + ", outside the world (coordinates within ±" +
                   std::to_string(static_cast<int>(kMaxWorldExtent)) + ")";
    // Solids carry their own heights and outlines, apart from the triangle vertices, so they need
    // their own check.
    for (const NavBakeGeometry::Solid& solid : geometry.Solids()) {
        if (outside(solid.minY) || outside(solid.maxY))
            return "a solid's height is outside the world";
        for (float v : solid.outline)
            if (outside(v)) return "a solid's outline is outside the world";
    }
    return {};
}

// Empty when the voxel grid over the geometry's bounds fits the limits above.
std::string GridProblems(const rcConfig& cfg) {
    // The added half rounds to the nearest whole cell once the value is cut to an integer: 100
    // units at a cell size of 0.25 give 400.5, shown as 400.
    const double w = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 0.5;
    const double h = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 0.5;
    const double layers = (static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch;
    // Multiplied as doubles because the product can pass the range of an int: 10000 units at 0.01
    // make a million cells a side, a million million in all.
    if (!(w * h <= kMaxGridCells))
        return "the navmesh grid would be " + std::to_string(static_cast<long long>(w)) + " x " +
               std::to_string(static_cast<long long>(h)) + " cells (at most " +
               std::to_string(static_cast<long long>(kMaxGridCells)) + "): raise cellSize or make the ground smaller";
    if (!(layers <= kMaxGridLayers))
        return "the baked geometry is " + std::to_string(static_cast<long long>(layers)) +
               " cell heights tall (at most " + std::to_string(static_cast<long long>(kMaxGridLayers)) +
               "): raise cellHeight";
    return {};
}

// Clearing the struct first leaves the fields not copied here, such as tile and border size, at
// zero, which suits a single tile without a border.
rcConfig MakeConfig(const NavBakeGeometry& geometry, const NavBakeSettings& s) {
    const NavBakeConfig c = NavBakeConfig::From(geometry, s);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = c.cellSize;
    cfg.ch = c.cellHeight;
    cfg.walkableSlopeAngle = c.walkableSlopeAngle;
    cfg.walkableHeight = c.walkableHeight;
    cfg.walkableClimb = c.walkableClimb;
    cfg.walkableRadius = c.walkableRadius;
    cfg.maxEdgeLen = c.maxEdgeLen;
    cfg.maxSimplificationError = c.maxSimplificationError;
    cfg.minRegionArea = c.minRegionArea;
    cfg.mergeRegionArea = c.mergeRegionArea;
    cfg.maxVertsPerPoly = c.maxVertsPerPoly;
    cfg.detailSampleDist = c.detailSampleDist;
    cfg.detailSampleMaxError = c.detailSampleMaxError;
    rcVcopy(cfg.bmin, c.bmin);
    rcVcopy(cfg.bmax, c.bmax);
    cfg.width = c.width;
    cfg.height = c.height;
    return cfg;
}

// Recast rasterises surfaces only, so the floor inside a tall box (under its roof, above its
// bottom face) would stay walkable: clear the ground inside every solid.
void ClearInsideSolids(rcContext& ctx, const NavBakeGeometry& geometry, const NavBakeSettings& s,
                       rcCompactHeightfield& chf) {
    // The outline holds x, y, z triples, hence the division by three. A solid for which
    // NavSolidClearRange returns false clears nothing.
    for (const NavBakeGeometry::Solid& solid : geometry.Solids()) {
        float bottom = 0, top = 0;
        if (!NavSolidClearRange(solid, s, bottom, top)) continue;
        rcMarkConvexPolyArea(&ctx, solid.outline.data(), static_cast<int>(solid.outline.size() / 3), bottom, top,
                             RC_NULL_AREA, chf);
    }
}

// The result's mesh stays null and its polygon count zero.
RecastNavMeshBuilder::Result Fail(NavStatus status, std::string error) {
    RecastNavMeshBuilder::Result r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

}  // namespace

RecastNavMeshBuilder::Result RecastNavMeshBuilder::Build(const NavBakeGeometry& geometry,
                                                         const NavBakeSettings& settings) {
    if (std::string problems = settings.Problems(); !problems.empty())
        return Fail(NavStatus::InvalidParam, "bad bake settings: " + problems);
    if (!geometry.HasGround()) return Fail(NavStatus::InvalidParam, "no ground to bake");
    if (std::string problems = GeometryProblems(geometry); !problems.empty())
        return Fail(NavStatus::InvalidParam, problems);

    CollectingContext ctx;
    rcConfig cfg = MakeConfig(geometry, settings);
    if (std::string problems = GridProblems(cfg); !problems.empty()) return Fail(NavStatus::InvalidParam, problems);
    const auto& verts = geometry.Vertices();
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(geometry.TriangleCount());
    // Reads the context when called, so the text holds the errors logged up to that moment; with
    // none, the step's name stands alone.
    auto recastError = [&ctx](const char* step) {
        return Fail(NavStatus::Failed, std::string(step) + (ctx.errors.empty() ? "" : ": " + ctx.errors));
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(NavStatus::OutOfMemory, "cannot allocate a " + std::to_string(cfg.width) + " x " +
                                                std::to_string(cfg.height) + " heightfield");
    // One area byte per triangle, in the order of the index list. The climb passed below lets a
    // walkable area win when spans with nearly equal tops merge.
    std::vector<unsigned char> areas = NavTriangleAreas(geometry, settings.agentSlope);
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, geometry.Indices().data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return recastError("rasterising the geometry failed");
    // This filter can make spans walkable again, while the next two only take walkability away.
    // Run after the ledge filter, it would undo part of that work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return recastError("building the compact heightfield failed");
    // The compact field has everything the later stages read, so the larger grid's memory is
    // released before they allocate theirs.
    solid.reset();
    // Must come before the erosion, so that the agent's radius is kept clear around solids as well
    // as around outer edges.
    ClearInsideSolids(ctx, geometry, settings, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return recastError("eroding by the agent radius failed");
    // The region builder floods outward from the distance field's peaks, so this has to be filled
    // first.
    if (!rcBuildDistanceField(&ctx, *chf)) return recastError("building the distance field failed");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return recastError("building regions failed");

    // Only edges along walls are split at the maximum length; borders between two regions stay
    // whole.
    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset,
                                  RC_CONTOUR_TESS_WALL_EDGES))
        return recastError("tracing contours failed");
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return recastError("building polygons failed");
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    // Samples heights from the compact field, which therefore has to live until here.
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return recastError("building the height detail failed");
    // Recast reports no error when erosion or filtering leaves nothing, so the empty mesh is
    // caught here.
    if (pmesh->npolys == 0) return Fail(NavStatus::Failed, "no walkable surface is left after baking");
    // Vertex indices are 16 bits wide and 0xffff marks an unused one.
    if (pmesh->nverts >= 0xffff) return Fail(NavStatus::Failed, "too many navmesh vertices for one tile");

    // A surface lying on a voxel boundary gets its top one cell above it, and Recast lifts the
    // height detail one more cell: lower both so an agent on flat ground at a height that is a
    // multiple of the cell height stands exactly on it (and never above any ground).
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= 2.0f * cfg.ch;
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in the config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Polygon vertices are whole cells counted from bmin, so moving the bounds lowers them all by
    // one cell. The detail vertices are world heights and were lowered directly: with cells 0.2
    // high, ground at 1.0 had its detail at 1.4.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail(NavStatus::Failed, "packing the navmesh data failed");
    DetourNavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return Fail(NavStatus::OutOfMemory, "cannot allocate the navmesh");
    }
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds, and it must not be freed
    // here after that; on failure it is still ours to free.
    if (dtStatus st = mesh->init(data, dataSize, DT_TILE_FREE_DATA); dtStatusFailed(st)) {
        dtFree(data);
        return Fail(NavStatus::Failed, "the navmesh refused its own data");
    }
    Result r;
    r.status = NavStatus::Ok;
    r.mesh = std::move(mesh);
    r.polygonCount = pmesh->npolys;
    return r;
}

}  // namespace bulwark
