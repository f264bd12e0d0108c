#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Bounds.h"

namespace bulwark {

// A uniform grid over the ground plane (x, z), rebuilt every physics step by counting sort.
// Each box is listed in every cell it covers; a pair of boxes is reported once, by the cell
// that holds the lowest corner of their overlap. The cell size follows the typical box size,
// and the cell count stays within a small multiple of the box count.
class BroadphaseGrid {
public:
    struct Entry {
        Bounds box;
        std::uint32_t layerBit = 0;  // 1 << layer
        std::uint32_t meets = 0;     // layers it meets
    };

    // Entries with non-finite boxes are left out of the grid.
    void Build(const std::vector<Entry>& entries);

    // Index pairs (i < j) whose boxes overlap and whose layers meet, each pair once.
    void FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;

    // Indices of entries in the cells a box covers (an entry may come more than once).
    template <class F>
    void Query(const Bounds& box, F&& f) const;

    // Walks the cells a ray crosses, nearest first, up to maxT. `visit(begin, end, tExit)` gets
    // the entry indices of one cell and the ray length at which the ray leaves it, and returns
    // false to stop.
    template <class F>
    void WalkRay(const Vector3& origin, const Vector3& dir, float maxT, F&& visit) const;

    bool Empty() const { return cellsX_ == 0; }
    float CellSize() const { return cell_; }

private:
    int CellX(float x) const { return Clamp(static_cast<int>(std::floor((x - originX_) * invCell_)), cellsX_); }
    int CellZ(float z) const { return Clamp(static_cast<int>(std::floor((z - originZ_) * invCell_)), cellsZ_); }
    static int Clamp(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }
    void ChooseCells(const std::vector<Entry>& entries);

    const std::vector<Entry>* entries_ = nullptr;
    std::vector<std::uint32_t> cellStart_;  // cellsX * cellsZ + 1
    std::vector<std::uint32_t> items_;
    std::vector<float> scratch_;
    float originX_ = 0, originZ_ = 0, cell_ = 1, invCell_ = 1;
    int cellsX_ = 0, cellsZ_ = 0;
};

template <class F>
void BroadphaseGrid::Query(const Bounds& box, F&& f) const {
    if (Empty() || !(box.min.x <= box.max.x) || !(box.min.z <= box.max.z)) return;
    const int x0 = CellX(box.min.x), x1 = CellX(box.max.x), z0 = CellZ(box.min.z), z1 = CellZ(box.max.z);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const int c = z * cellsX_ + x;
            for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) f(items_[k]);
        }
}

template <class F>
void BroadphaseGrid::WalkRay(const Vector3& o, const Vector3& d, float maxT, F&& visit) const {
    if (Empty()) return;
    // Clip the ray to the grid's rectangle.
    const float minX = originX_, maxX = originX_ + cell_ * cellsX_;
    const float minZ = originZ_, maxZ = originZ_ + cell_ * cellsZ_;
    float t0 = 0, t1 = maxT;
    auto clip = [&](float o1, float d1, float lo, float hi) {
        if (d1 == 0) return o1 >= lo && o1 <= hi;
        float a = (lo - o1) / d1, b = (hi - o1) / d1;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(o.x, d.x, minX, maxX) || !clip(o.z, d.z, minZ, maxZ)) return;
    const float sx = o.x + d.x * t0, sz = o.z + d.z * t0;
    int x = CellX(sx), z = CellZ(sz);
    const int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    constexpr float kFar = 3.0e38f;
    float nextX = kFar, nextZ = kFar, deltaX = kFar, deltaZ = kFar;
    if (d.x != 0) {
        nextX = (originX_ + (x + (stepX > 0 ? 1 : 0)) * cell_ - o.x) / d.x;
        deltaX = cell_ / std::fabs(d.x);
    }
    if (d.z != 0) {
        nextZ = (originZ_ + (z + (stepZ > 0 ? 1 : 0)) * cell_ - o.z) / d.z;
        deltaZ = cell_ / std::fabs(d.z);
    }
    for (int guard = cellsX_ + cellsZ_ + 2; guard > 0; --guard) {
        const float tExit = std::min({nextX, nextZ, t1});
        const int c = z * cellsX_ + x;
        if (!visit(items_.data() + cellStart_[c], items_.data() + cellStart_[c + 1], tExit)) return;
        if (tExit >= t1) return;
        if (nextX <= nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (x < 0 || x >= cellsX_ || z < 0 || z >= cellsZ_) return;
    }
}

}  // namespace bulwark
