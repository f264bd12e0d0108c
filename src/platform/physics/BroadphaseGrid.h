#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Bounds.h"

namespace bulwark {

// Uniform grids over the ground plane (x, z), rebuilt every physics step by counting sort.
// Boxes of the typical size go into a fine grid whose cells are about twice their size; boxes
// that would cover many fine cells (range volumes, buildings) go into a coarse grid of their
// own, so they neither crowd the fine cells nor meet each other cell after cell. A pair is
// reported once, by the cell that holds the lowest corner of the two boxes' overlap.
class BroadphaseGrid {
public:
    struct Entry {
        Bounds box;
        std::uint32_t layerBit = 0;  // 1 << layer
        std::uint32_t meets = 0;     // layers it meets
        // A solid collider that no body moves: two passive entries never make a contact, so
        // their pairs are not looked for (a dense crowd of standing colliders costs little).
        bool passive = false;
    };

    // Entries with non-finite boxes are left out.
    void Build(const std::vector<Entry>& entries);
    // Room for builds of up to `entries` entries, so that they allocate nothing however the
    // entries spread (the coarse grid's cells excepted, which keep room for twice their most).
    void Reserve(std::size_t entries);

    // Index pairs (i < j) whose boxes overlap and whose layers meet, each pair once; pairs of
    // two passive entries are left out.
    void FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;

    // Indices of entries in the cells a box covers (an entry may come more than once).
    template <class F>
    void Query(const Bounds& box, F&& f) const {
        coarse_.Query(box, f);
        fine_.Query(box, f);
    }

    // Walks the cells a ray crosses up to maxT, nearest first, once through each grid, passing
    // over cells that hold no entry of a layer in `mask`. `visit(begin, end, tExit)` gets the
    // entry indices of one cell and the ray length at which the ray leaves it, and returns false
    // to end the walk through that grid.
    template <class F>
    void WalkRay(const Vector3& origin, const Vector3& dir, float maxT, std::uint32_t mask, F&& visit) const {
        coarse_.Walk(origin, dir, maxT, mask, visit);
        fine_.Walk(origin, dir, maxT, mask, visit);
    }

    bool Empty() const { return fine_.Empty() && coarse_.Empty(); }
    float CellSize() const { return fine_.cell; }

private:
    struct Level {
        std::vector<std::uint32_t> cellStart;  // cellsX * cellsZ + 1
        std::vector<std::uint32_t> items;      // per cell, the entries that are not passive first
        std::vector<std::uint32_t> cellLayers;  // the layers of each cell's entries
        // Per cell, the entries whose lowest corner lies in it (the ones that are not passive
        // first): a big box meets each of them in that one cell only.
        std::vector<std::uint32_t> homeStart, homeItems;
        std::vector<std::uint32_t> homeLayers;  // the layer of each home item, read before its entry
        std::vector<int> ranges;                // scratch: each member's cell rectangle
        float originX = 0, originZ = 0, cell = 1, invCell = 1;
        int cellsX = 0, cellsZ = 0;

        bool Empty() const { return cellsX == 0; }
        int CellX(float x) const { return Index((x - originX) * invCell, cellsX); }
        int CellZ(float z) const { return Index((z - originZ) * invCell, cellsZ); }
        // Clamped before the conversion, so far-off and NaN coordinates land in an edge cell;
        // truncation is the floor for the non-negative values left.
        static int Index(float f, int n) {
            if (!(f >= 0)) return 0;
            if (f >= static_cast<float>(n)) return n - 1;
            return static_cast<int>(f);
        }
        // Cells of `size` over the boxes of `members`, no more than about four per member.
        void Choose(const std::vector<Entry>& entries, const std::vector<std::uint32_t>& members, double size);
        void Fill(const std::vector<Entry>& entries, const std::vector<std::uint32_t>& members);
        // `cellsPerMember`: the most cells one member may cover (0: no bound).
        void Reserve(std::size_t members, std::size_t cellsPerMember);
        void PairsWithin(const std::vector<Entry>& entries,
                         std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;
        template <class F>
        void Query(const Bounds& box, F& f) const;
        template <class F>
        void Walk(const Vector3& o, const Vector3& d, float maxT, std::uint32_t mask, F& visit) const;
    };

    const std::vector<Entry>* entries_ = nullptr;
    Level fine_, coarse_;
    // Kept between builds so a step of a settled scene allocates nothing.
    std::vector<std::uint32_t> small_, big_, kept_;
    std::vector<float> scratch_;
};

template <class F>
void BroadphaseGrid::Level::Query(const Bounds& box, F& f) const {
    if (Empty() || !(box.min.x <= box.max.x) || !(box.min.z <= box.max.z)) return;
    const int x0 = CellX(box.min.x), x1 = CellX(box.max.x), z0 = CellZ(box.min.z), z1 = CellZ(box.max.z);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t c = static_cast<size_t>(z) * cellsX + x;
            for (std::uint32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) f(items[k]);
        }
}

template <class F>
void BroadphaseGrid::Level::Walk(const Vector3& o, const Vector3& d, float maxT, std::uint32_t mask, F& visit) const {
    if (Empty()) return;
    // Clip the ray to the grid's rectangle.
    float t0 = 0, t1 = maxT;
    auto clip = [&](float o1, float d1, float lo, float hi) {
        if (d1 == 0) return o1 >= lo && o1 <= hi;
        float a = (lo - o1) / d1, b = (hi - o1) / d1;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(o.x, d.x, originX, originX + cell * cellsX) || !clip(o.z, d.z, originZ, originZ + cell * cellsZ)) return;
    int x = CellX(o.x + d.x * t0), z = CellZ(o.z + d.z * t0);
    const int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    constexpr float kFar = 3.0e38f;
    float nextX = kFar, nextZ = kFar, deltaX = kFar, deltaZ = kFar;
    if (d.x != 0) {
        nextX = (originX + static_cast<float>(x + (stepX > 0 ? 1 : 0)) * cell - o.x) / d.x;
        deltaX = cell / std::fabs(d.x);
    }
    if (d.z != 0) {
        nextZ = (originZ + static_cast<float>(z + (stepZ > 0 ? 1 : 0)) * cell - o.z) / d.z;
        deltaZ = cell / std::fabs(d.z);
    }
    for (int guard = cellsX + cellsZ + 2; guard > 0; --guard) {
        const float tExit = std::min({nextX, nextZ, t1});
        const size_t c = static_cast<size_t>(z) * cellsX + x;
        if ((cellLayers[c] & mask) && !visit(items.data() + cellStart[c], items.data() + cellStart[c + 1], tExit))
            return;
        if (tExit >= t1) return;
        if (nextX <= nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (x < 0 || x >= cellsX || z < 0 || z >= cellsZ) return;
    }
}

}  // namespace bulwark
