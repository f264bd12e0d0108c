#pragma once

#include <cstdint>
#include <vector>

namespace bulwark {

// A copy of the crowd's proximity grid as a crowd step fills it, laid out cell by cell in one
// array. The crowd's grid hashes its cells into chains that a query walks, skipping the other
// cells' items and checking each id against those already found; the copy reads each cell's
// ids straight, yet answers a query with the very ids in the very order (and under the same
// cap) the crowd's grid would, so whoever asks sees no difference but the time.
class ProximityGridCopy {
public:
    struct Item {
        float x = 0, z = 0, radius = 0;
    };

    // `items` in the order the step adds them (an item's id is its place in the list), into a
    // grid of `cellSize` holding at most `poolSize` cell entries, as the crowd's grid was made.
    // False, leaving the copy empty, when the items lie too far apart for one dense array.
    bool Fill(const std::vector<Item>& items, float cellSize, int poolSize);
    void Clear();
    bool Ready() const { return ready_; }

    // The ids in the cells meeting the rectangle, each once, at most `maxIds`, in the crowd's
    // grid's order: cells row by row, and in each cell the latest added first.
    int QueryItems(float minx, float miny, float maxx, float maxy, unsigned short* ids, int maxIds) const;

private:
    int Cell(float v) const;

    std::vector<std::uint32_t> start_;  // per cell of the bounds, row by row; one more at the end
    std::vector<unsigned short> ids_;
    std::vector<int> boxes_;            // scratch: each item's cell rectangle and how many it got
    mutable std::vector<std::uint32_t> seen_;  // per id: the query that last found it
    mutable std::uint32_t query_ = 0;
    float invCellSize_ = 1;
    int minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
    bool ready_ = false;
};

}  // namespace bulwark
