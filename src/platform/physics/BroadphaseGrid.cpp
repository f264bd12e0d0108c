#include "platform/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

namespace {

// A box covering more fine cells than this goes to the coarse grid.
constexpr int kBigCells = 16;

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

float Extent(const Bounds& b) { return std::max(b.max.x - b.min.x, b.max.z - b.min.z); }

double Median(std::vector<float>& v) {
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

}  // namespace

void BroadphaseGrid::Level::Choose(const std::vector<Entry>& entries, const std::vector<std::uint32_t>& members,
                                   double size) {
    cellsX = cellsZ = 0;
    if (members.empty()) return;
    const Bounds& first = entries[members[0]].box;
    float minX = first.min.x, minZ = first.min.z, maxX = first.max.x, maxZ = first.max.z;
    for (std::uint32_t i : members) {
        const Bounds& b = entries[i].box;
        minX = std::min(minX, b.min.x), minZ = std::min(minZ, b.min.z);
        maxX = std::max(maxX, b.max.x), maxZ = std::max(maxZ, b.max.z);
    }
    const double width = static_cast<double>(maxX) - minX, depth = static_cast<double>(maxZ) - minZ;
    const double limit = 4.0 * static_cast<double>(members.size()) + 64.0;
    size = std::max(size, 0.01);
    while ((std::floor(width / size) + 1) * (std::floor(depth / size) + 1) > limit) size *= 1.5;
    cell = static_cast<float>(size);
    invCell = static_cast<float>(1.0 / size);
    originX = minX;
    originZ = minZ;
    cellsX = static_cast<int>(std::floor(width / size)) + 1;
    cellsZ = static_cast<int>(std::floor(depth / size)) + 1;
}

void BroadphaseGrid::Level::Fill(const std::vector<Entry>& entries, const std::vector<std::uint32_t>& members) {
    items.clear();
    if (Empty()) {
        cellStart.clear();
        cellLayers.clear();
        homeStart.clear();
        homeItems.clear();
        homeLayers.clear();
        return;
    }
    const size_t cells = static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ);
    cellStart.assign(cells + 1, 0);
    cellLayers.assign(cells, 0);
    ranges.resize(members.size() * 4);
    for (size_t m = 0; m < members.size(); ++m) {
        const Entry& e = entries[members[m]];
        int* r = &ranges[m * 4];
        r[0] = CellX(e.box.min.x), r[1] = CellX(e.box.max.x), r[2] = CellZ(e.box.min.z), r[3] = CellZ(e.box.max.z);
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x) {
                const size_t c = static_cast<size_t>(z) * cellsX + x;
                ++cellStart[c + 1];
                cellLayers[c] |= e.layerBit;
            }
    }
    for (size_t c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
    if (cellStart[cells] > items.capacity()) items.reserve(2 * static_cast<size_t>(cellStart[cells]));
    items.resize(cellStart[cells]);
    // Fill each cell from its start, moving the start along; the starts are then shifted back.
    // The entries that are not passive go in first, so passive ones end every cell.
    for (bool passive : {false, true})
        for (size_t m = 0; m < members.size(); ++m) {
            if (entries[members[m]].passive != passive) continue;
            const int* r = &ranges[m * 4];
            for (int z = r[2]; z <= r[3]; ++z)
                for (int x = r[0]; x <= r[1]; ++x) items[cellStart[static_cast<size_t>(z) * cellsX + x]++] = members[m];
        }
    for (size_t c = cells; c > 0; --c) cellStart[c] = cellStart[c - 1];
    cellStart[0] = 0;

    // The same counting sort by the cell of each member's lowest corner.
    homeStart.assign(cells + 1, 0);
    for (size_t m = 0; m < members.size(); ++m) ++homeStart[static_cast<size_t>(ranges[m * 4 + 2]) * cellsX + ranges[m * 4] + 1];
    for (size_t c = 0; c < cells; ++c) homeStart[c + 1] += homeStart[c];
    homeItems.resize(members.size());
    homeLayers.resize(members.size());
    for (bool passive : {false, true})
        for (size_t m = 0; m < members.size(); ++m)
            if (entries[members[m]].passive == passive) {
                const std::uint32_t at = homeStart[static_cast<size_t>(ranges[m * 4 + 2]) * cellsX + ranges[m * 4]]++;
                homeItems[at] = members[m];
                homeLayers[at] = entries[members[m]].layerBit;
            }
    for (size_t c = cells; c > 0; --c) homeStart[c] = homeStart[c - 1];
    homeStart[0] = 0;
}

void BroadphaseGrid::Level::Reserve(size_t members, size_t cellsPerMember) {
    // Choose keeps the cells within four per member, and 64.
    cellStart.reserve(4 * members + 65);
    cellLayers.reserve(4 * members + 64);
    ranges.reserve(4 * members);
    homeStart.reserve(4 * members + 65);
    homeItems.reserve(members);
    homeLayers.reserve(members);
    if (cellsPerMember > 0) items.reserve(members * cellsPerMember);
}

void BroadphaseGrid::Reserve(size_t entries) {
    small_.reserve(entries);
    big_.reserve(entries);
    kept_.reserve(entries);
    scratch_.reserve(entries);
    // Either level may hold every entry; a box of the fine one covers at most kBigCells cells.
    fine_.Reserve(entries, kBigCells);
    coarse_.Reserve(entries, 0);
}

void BroadphaseGrid::Level::PairsWithin(const std::vector<Entry>& e,
                                        std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            const size_t c = static_cast<size_t>(z) * cellsX + x;
            const std::uint32_t begin = cellStart[c], end = cellStart[c + 1];
            for (std::uint32_t a = begin; a + 1 < end; ++a) {
                const std::uint32_t ia = items[a];
                const Entry& A = e[ia];
                if (A.passive) break;  // the rest of the cell is passive too
                for (std::uint32_t b = a + 1; b < end; ++b) {
                    const std::uint32_t ib = items[b];
                    const Entry& B = e[ib];
                    if (!(A.meets & B.layerBit) || !A.box.Overlaps(B.box)) continue;
                    if (CellX(std::max(A.box.min.x, B.box.min.x)) != x || CellZ(std::max(A.box.min.z, B.box.min.z)) != z)
                        continue;
                    out.emplace_back(std::min(ia, ib), std::max(ia, ib));
                }
            }
        }
}

void BroadphaseGrid::Build(const std::vector<Entry>& entries) {
    entries_ = &entries;
    small_.clear();
    big_.clear();
    scratch_.clear();
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        if (Finite(entries[i].box)) {
            small_.push_back(i);
            scratch_.push_back(Extent(entries[i].box));
        }
    if (small_.empty()) {
        fine_.Choose(entries, small_, 1);
        coarse_.Choose(entries, big_, 1);
        fine_.Fill(entries, small_);
        coarse_.Fill(entries, big_);
        return;
    }
    // Fine cells twice the typical size: most boxes then cover one to four cells.
    fine_.Choose(entries, small_, 2.0 * Median(scratch_));
    kept_.clear();
    scratch_.clear();
    for (std::uint32_t i : small_) {
        const Bounds& b = entries[i].box;
        const int cells = (fine_.CellX(b.max.x) - fine_.CellX(b.min.x) + 1) * (fine_.CellZ(b.max.z) - fine_.CellZ(b.min.z) + 1);
        if (cells > kBigCells) {
            big_.push_back(i);
            scratch_.push_back(Extent(b));
        } else {
            kept_.push_back(i);
        }
    }
    small_.swap(kept_);
    fine_.Fill(entries, small_);
    coarse_.Choose(entries, big_, big_.empty() ? 1.0 : Median(scratch_));
    coarse_.Fill(entries, big_);
}

void BroadphaseGrid::FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (!entries_) return;
    const std::vector<Entry>& e = *entries_;
    fine_.PairsWithin(e, out);
    coarse_.PairsWithin(e, out);
    // Each big box against the small boxes in the fine cells it covers, reported by the fine
    // cell that holds the lowest corner of the overlap. Inside the box's first row and column
    // of cells that is the small box's own lowest corner: there only the boxes whose corner
    // lies in the cell are looked at, each once, instead of every box that covers it.
    if (fine_.Empty()) return;
    for (std::uint32_t ib : big_) {
        const Entry& B = e[ib];
        const int x0 = fine_.CellX(B.box.min.x), x1 = fine_.CellX(B.box.max.x);
        const int z0 = fine_.CellZ(B.box.min.z), z1 = fine_.CellZ(B.box.max.z);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const size_t c = static_cast<size_t>(z) * fine_.cellsX + x;
                if (!(fine_.cellLayers[c] & B.meets)) continue;
                if (x > x0 && z > z0) {
                    for (std::uint32_t k = fine_.homeStart[c]; k < fine_.homeStart[c + 1]; ++k) {
                        // A range meets few of the layers around it (an enemy's body, not its fists).
                        if (!(B.meets & fine_.homeLayers[k])) continue;
                        const std::uint32_t is = fine_.homeItems[k];
                        const Entry& S = e[is];
                        if (B.passive && S.passive) break;  // the rest of the cell is passive too
                        if (!B.box.Overlaps(S.box)) continue;
                        out.emplace_back(std::min(ib, is), std::max(ib, is));
                    }
                    continue;
                }
                for (std::uint32_t k = fine_.cellStart[c]; k < fine_.cellStart[c + 1]; ++k) {
                    const std::uint32_t is = fine_.items[k];
                    const Entry& S = e[is];
                    if (B.passive && S.passive) break;  // the rest of the cell is passive too
                    if (!(B.meets & S.layerBit) || !B.box.Overlaps(S.box)) continue;
                    if (fine_.CellX(std::max(B.box.min.x, S.box.min.x)) != x ||
                        fine_.CellZ(std::max(B.box.min.z, S.box.min.z)) != z)
                        continue;
                    out.emplace_back(std::min(ib, is), std::max(ib, is));
                }
            }
    }
}

}  // namespace bulwark
