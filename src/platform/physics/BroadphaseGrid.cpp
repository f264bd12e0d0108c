#include "platform/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

namespace {

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

}  // namespace

void BroadphaseGrid::ChooseCells(const std::vector<Entry>& entries) {
    cellsX_ = cellsZ_ = 0;
    scratch_.clear();
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    for (const Entry& e : entries) {
        if (!Finite(e.box)) continue;
        if (scratch_.empty()) {
            minX = e.box.min.x, minZ = e.box.min.z, maxX = e.box.max.x, maxZ = e.box.max.z;
        } else {
            minX = std::min(minX, e.box.min.x), minZ = std::min(minZ, e.box.min.z);
            maxX = std::max(maxX, e.box.max.x), maxZ = std::max(maxZ, e.box.max.z);
        }
        scratch_.push_back(std::max(e.box.max.x - e.box.min.x, e.box.max.z - e.box.min.z));
    }
    if (scratch_.empty()) return;
    auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
    std::nth_element(scratch_.begin(), mid, scratch_.end());
    // Twice the typical size: most boxes then cover one to four cells.
    double cell = std::max(2.0 * static_cast<double>(*mid), 0.01);
    const double width = static_cast<double>(maxX) - minX, depth = static_cast<double>(maxZ) - minZ;
    const double limit = 4.0 * static_cast<double>(scratch_.size()) + 64.0;
    while ((std::floor(width / cell) + 1) * (std::floor(depth / cell) + 1) > limit) cell *= 1.5;
    cell_ = static_cast<float>(cell);
    invCell_ = static_cast<float>(1.0 / cell);
    originX_ = minX;
    originZ_ = minZ;
    cellsX_ = static_cast<int>(std::floor(width / cell)) + 1;
    cellsZ_ = static_cast<int>(std::floor(depth / cell)) + 1;
}

void BroadphaseGrid::Build(const std::vector<Entry>& entries) {
    entries_ = &entries;
    items_.clear();
    ChooseCells(entries);
    if (Empty()) {
        cellStart_.clear();
        return;
    }
    const size_t cells = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
    cellStart_.assign(cells + 1, 0);
    std::vector<int> ranges(entries.size() * 4, -1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Bounds& b = entries[i].box;
        if (!Finite(b)) continue;
        int* r = &ranges[i * 4];
        r[0] = CellX(b.min.x), r[1] = CellX(b.max.x), r[2] = CellZ(b.min.z), r[3] = CellZ(b.max.z);
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x) ++cellStart_[static_cast<size_t>(z) * cellsX_ + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> cursor(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int* r = &ranges[i * 4];
        if (r[0] < 0) continue;
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x)
                items_[cursor[static_cast<size_t>(z) * cellsX_ + x]++] = static_cast<std::uint32_t>(i);
    }
}

void BroadphaseGrid::FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (Empty()) return;
    const std::vector<Entry>& e = *entries_;
    for (int z = 0; z < cellsZ_; ++z)
        for (int x = 0; x < cellsX_; ++x) {
            const size_t c = static_cast<size_t>(z) * cellsX_ + x;
            const std::uint32_t begin = cellStart_[c], end = cellStart_[c + 1];
            for (std::uint32_t a = begin; a + 1 < end; ++a) {
                const std::uint32_t ia = items_[a];
                const Entry& A = e[ia];
                for (std::uint32_t b = a + 1; b < end; ++b) {
                    const std::uint32_t ib = items_[b];
                    const Entry& B = e[ib];
                    if (!(A.meets & B.layerBit) || !A.box.Overlaps(B.box)) continue;
                    // Report the pair only in the cell holding the low corner of the overlap.
                    if (CellX(std::max(A.box.min.x, B.box.min.x)) != x ||
                        CellZ(std::max(A.box.min.z, B.box.min.z)) != z)
                        continue;
                    out.emplace_back(std::min(ia, ib), std::max(ia, ib));
                }
            }
        }
}

}  // namespace bulwark
