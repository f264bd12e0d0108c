#include "platform/navigation/AgentGrid.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

namespace {
constexpr std::uint32_t kMinBuckets = 16;
// A box over more cells than this looks at every point instead.
constexpr long long kMaxCellsPerQuery = 4096;
}  // namespace

void AgentGrid::Begin(float cellSize) {
    cellSize_ = cellSize > 0 ? cellSize : 1;
    points_.clear();
    sorted_.clear();
    starts_.clear();
    mask_ = 0;
}

int AgentGrid::Cell(float v) const {
    // Clamped so that a point far off cannot overflow its cell index.
    const float c = std::floor(v / cellSize_);
    return static_cast<int>(std::clamp(c, -1e8f, 1e8f));
}

std::uint32_t AgentGrid::Bucket(int cellX, int cellZ) const {
    const auto h = static_cast<std::uint32_t>(cellX) * 73856093u ^ static_cast<std::uint32_t>(cellZ) * 19349663u;
    return h & mask_;
}

void AgentGrid::Add(int id, float x, float z) { points_.push_back({id, Cell(x), Cell(z), x, z}); }

void AgentGrid::Finish() {
    std::uint32_t buckets = kMinBuckets;
    while (buckets < points_.size() * 2) buckets *= 2;
    mask_ = buckets - 1;
    starts_.assign(buckets + 1, 0);
    for (const Point& p : points_) ++starts_[Bucket(p.cellX, p.cellZ) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) starts_[b + 1] += starts_[b];
    sorted_.resize(points_.size());
    // Each bucket is filled from its start on; `starts_` ends up shifted by one bucket, so the
    // filled positions are put back after.
    for (const Point& p : points_) sorted_[static_cast<size_t>(starts_[Bucket(p.cellX, p.cellZ)]++)] = p;
    for (std::uint32_t b = buckets; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

int AgentGrid::Query(float minX, float minZ, float maxX, float maxZ, int* ids, int max) const {
    if (starts_.empty() || max <= 0) return 0;
    int n = 0;
    auto take = [&](const Point& p) {
        if (p.x < minX || p.x > maxX || p.z < minZ || p.z > maxZ) return true;
        ids[n++] = p.id;
        return n < max;
    };
    const int x0 = Cell(minX), x1 = Cell(maxX), z0 = Cell(minZ), z1 = Cell(maxZ);
    const long long cells = (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(z1) - z0 + 1);
    if (cells > kMaxCellsPerQuery || cells > static_cast<long long>(points_.size())) {
        for (const Point& p : points_)
            if (!take(p)) break;
        return n;
    }
    for (int cz = z0; cz <= z1; ++cz) {
        for (int cx = x0; cx <= x1; ++cx) {
            const std::uint32_t b = Bucket(cx, cz);
            for (int i = starts_[b]; i < starts_[b + 1]; ++i) {
                const Point& p = sorted_[static_cast<size_t>(i)];
                // Another cell's points can share the bucket.
                if (p.cellX == cx && p.cellZ == cz && !take(p)) return n;
            }
        }
    }
    return n;
}

}  // namespace bulwark
