#pragma once

#include <string>

namespace bulwark {

// How the walkable surface is voxelised and which agent it is baked for.
struct NavBakeSettings {
    float agentRadius = 0.5f;     // kept clear of walls and obstacles
    float agentHeight = 2.0f;     // minimum free height above a walkable cell
    float agentClimb = 0.4f;      // the highest step an agent walks up
    float agentSlope = 45.0f;     // the steepest walkable slope, in degrees
    float cellSize = 1.0f / 6.0f; // horizontal voxel size
    float cellHeight = 0.1f;      // vertical voxel size
    float minRegionArea = 2.0f;   // smaller isolated patches (square units) are dropped
    float maxEdgeLength = 12.0f;  // longest polygon edge along the border
    float maxEdgeError = 1.3f;    // how far a border edge may stray from the voxel outline, in cells
    float detailSampleDistance = 6.0f;   // in cells; height detail sampling step
    float detailSampleMaxError = 1.0f;   // in cells

    // The ranges a bake accepts (content fields carry the same ones).
    static constexpr float kMaxAgentSize = 100.0f;
    static constexpr float kMinCellSize = 0.01f;
    static constexpr float kMaxCellSize = 10.0f;
    static constexpr float kMaxArea = 1.0e6f;
    static constexpr float kMaxLength = 1000.0f;
    static constexpr float kMaxCellsCount = 100.0f;

    // Empty when every value is usable, else what is wrong, field by field.
    std::string Problems() const;
};

}  // namespace bulwark
