#include "platform/navigation/ProximityGridCopy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bulwark {

namespace {
// A copy spanning more cells than this per item (agents scattered over a huge mesh) is not made.
constexpr std::int64_t kCellsPerItem = 16;
constexpr std::int64_t kSpareCells = 4096;
}  // namespace

void ProximityGridCopy::Clear() {
    ready_ = false;
    start_.clear();
    ids_.clear();
    width_ = height_ = 0;
}

// As the crowd's grid works out cells: the float product, floored.
int ProximityGridCopy::Cell(float v) const { return static_cast<int>(std::floor(v * invCellSize_)); }

bool ProximityGridCopy::Fill(const std::vector<Item>& items, float cellSize, int poolSize) {
    Clear();
    if (!(cellSize > 0) || items.size() > std::numeric_limits<unsigned short>::max()) return false;
    invCellSize_ = 1.0f / cellSize;
    // Each item's cells, and how many of them the grid's pool still had room for (it fills
    // row by row, and an item that finds it full is left out of its remaining cells).
    boxes_.resize(items.size() * 5);
    std::int64_t used = 0;
    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = std::numeric_limits<int>::min(), maxY = maxX;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!std::isfinite(it.x) || !std::isfinite(it.z) || !std::isfinite(it.radius)) return false;
        int* b = &boxes_[i * 5];
        b[0] = Cell(it.x - it.radius), b[1] = Cell(it.z - it.radius);
        b[2] = Cell(it.x + it.radius), b[3] = Cell(it.z + it.radius);
        const std::int64_t cells =
            (static_cast<std::int64_t>(b[2]) - b[0] + 1) * (static_cast<std::int64_t>(b[3]) - b[1] + 1);
        const std::int64_t room = std::max<std::int64_t>(0, poolSize - used);
        b[4] = static_cast<int>(std::min(cells, room));
        used += b[4];
        if (b[4] == 0) continue;
        minX = std::min(minX, b[0]), minY = std::min(minY, b[1]);
        maxX = std::max(maxX, b[2]), maxY = std::max(maxY, b[3]);
    }
    if (used == 0) {
        ready_ = true;  // an empty grid: every query finds nothing
        return true;
    }
    const std::int64_t w = static_cast<std::int64_t>(maxX) - minX + 1, h = static_cast<std::int64_t>(maxY) - minY + 1;
    if (w * h > kCellsPerItem * static_cast<std::int64_t>(items.size()) + kSpareCells) return false;
    minX_ = minX, minY_ = minY, width_ = static_cast<int>(w), height_ = static_cast<int>(h);
    const size_t cells = static_cast<size_t>(w * h);
    start_.assign(cells + 1, 0);
    auto eachCell = [&](size_t i, auto&& f) {
        const int* b = &boxes_[i * 5];
        int left = b[4];
        for (int y = b[1]; y <= b[3] && left > 0; ++y)
            for (int x = b[0]; x <= b[2] && left > 0; ++x, --left)
                f(static_cast<size_t>(y - minY_) * static_cast<size_t>(width_) + static_cast<size_t>(x - minX_));
    };
    for (size_t i = 0; i < items.size(); ++i) eachCell(i, [&](size_t c) { ++start_[c + 1]; });
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    ids_.resize(start_[cells]);
    // The grid chains a cell's items latest first: filled from the last item back.
    for (size_t i = items.size(); i-- > 0;)
        eachCell(i, [&](size_t c) { ids_[start_[c]++] = static_cast<unsigned short>(i); });
    for (size_t c = cells; c > 0; --c) start_[c] = start_[c - 1];
    start_[0] = 0;
    if (seen_.size() < items.size()) {
        seen_.assign(items.size(), 0);
        query_ = 0;
    }
    ready_ = true;
    return true;
}

int ProximityGridCopy::QueryItems(float minx, float miny, float maxx, float maxy, unsigned short* ids,
                                  int maxIds) const {
    if (!ready_ || width_ == 0) return 0;
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    const int x0 = std::max(Cell(minx), minX_), y0 = std::max(Cell(miny), minY_);
    const int x1 = std::min(Cell(maxx), minX_ + width_ - 1), y1 = std::min(Cell(maxy), minY_ + height_ - 1);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t c =
                static_cast<size_t>(y - minY_) * static_cast<size_t>(width_) + static_cast<size_t>(x - minX_);
            for (std::uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
                const unsigned short id = ids_[k];
                if (seen_[id] == query_) continue;
                if (n >= maxIds) return n;
                seen_[id] = query_;
                ids[n++] = id;
            }
        }
    return n;
}

}  // namespace bulwark
