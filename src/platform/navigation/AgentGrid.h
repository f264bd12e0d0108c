#pragma once

#include <cstdint>
#include <vector>

namespace bulwark {

// Points on the ground (an agent's x and z) hashed into square cells, filled in one pass and
// then asked for the points inside a box: a crowd's neighbour search without looking at every
// agent. Its room grows to the most points it has held, and filling again allocates nothing.
class AgentGrid {
public:
    // Starts over, empty, with cells `cellSize` across.
    void Begin(float cellSize);
    void Add(int id, float x, float z);
    // Sorts the points added since Begin into their cells; Query answers after this.
    void Finish();
    // The ids of the points inside the box, edges included (at most `max`, in no set order).
    int Query(float minX, float minZ, float maxX, float maxZ, int* ids, int max) const;
    int Size() const { return static_cast<int>(points_.size()); }

private:
    struct Point {
        int id;
        int cellX, cellZ;
        float x, z;
    };
    int Cell(float v) const;
    std::uint32_t Bucket(int cellX, int cellZ) const;

    float cellSize_ = 1;
    std::uint32_t mask_ = 0;
    std::vector<Point> points_;  // as added
    std::vector<Point> sorted_;  // by bucket
    std::vector<int> starts_;    // where each bucket begins in sorted_, and one past the last
};

}  // namespace bulwark
