/*
 * Checks the bake settings and joins the complaints into one text, separated by semicolons.
 * Problems tests sign and finiteness first and the limits afterwards. The limit helpers pass over
 * values the first checks have already reported, so one bad value gives one complaint. Nothing is
 * clamped or corrected.
 */
#include "platform/navigation/NavBakeSettings.h"

#include <cmath>

namespace bulwark {

namespace {
void RequirePositive(std::string& out, const char* name, float v) {
    // The comparison alone turns away NaN but would let infinity through.
    if (std::isfinite(v) && v > 0.0f) return;
    if (!out.empty()) out += "; ";
    out += std::string(name) + " must be greater than 0 (is " + std::to_string(v) + ")";
}
void RequireNonNegative(std::string& out, const char* name, float v) {
    if (std::isfinite(v) && v >= 0.0f) return;
    if (!out.empty()) out += "; ";
    out += std::string(name) + " must be 0 or more (is " + std::to_string(v) + ")";
}
// Beyond these the voxel counts Recast works in overflow its ints.
void RequireAtMost(std::string& out, const char* name, float v, float max) {
    // Infinity and NaN are left to the sign checks, so a field given to this helper needs one of
    // those too. The limit itself is accepted.
    if (!std::isfinite(v) || v <= max) return;
    if (!out.empty()) out += "; ";
    out += std::string(name) + " must be at most " + std::to_string(max) + " (is " + std::to_string(v) + ")";
}
void RequireAtLeastIfPositive(std::string& out, const char* name, float v, float min) {
    // Zero and below belong to RequirePositive: a cellSize of 0.005 is reported here, a cellSize
    // of 0 there.
    if (!std::isfinite(v) || v <= 0.0f || v >= min) return;
    if (!out.empty()) out += "; ";
    out += std::string(name) + " must be at least " + std::to_string(min) + " (is " + std::to_string(v) + ")";
}
}  // namespace

std::string NavBakeSettings::Problems() const {
    std::string out;
    RequireNonNegative(out, "agentRadius", agentRadius);
    RequirePositive(out, "agentHeight", agentHeight);
    RequireNonNegative(out, "agentClimb", agentClimb);
    RequireNonNegative(out, "agentSlope", agentSlope);
    // NavTriangleAreas compares against the cosine of this angle, which reaches 0 at 90 degrees
    // and is negative just beyond, where upright walls would pass as walkable.
    if (std::isfinite(agentSlope) && agentSlope >= 90.0f) {
        if (!out.empty()) out += "; ";
        out += "agentSlope must be below 90 degrees (is " + std::to_string(agentSlope) + ")";
    }
    RequirePositive(out, "cellSize", cellSize);
    RequirePositive(out, "cellHeight", cellHeight);
    RequireNonNegative(out, "minRegionArea", minRegionArea);
    RequireNonNegative(out, "maxEdgeLength", maxEdgeLength);
    RequirePositive(out, "maxEdgeError", maxEdgeError);
    RequireNonNegative(out, "detailSampleDistance", detailSampleDistance);
    RequireNonNegative(out, "detailSampleMaxError", detailSampleMaxError);
    RequireAtMost(out, "agentRadius", agentRadius, kMaxAgentSize);
    RequireAtMost(out, "agentHeight", agentHeight, kMaxAgentSize);
    RequireAtMost(out, "agentClimb", agentClimb, kMaxAgentSize);
    RequireAtMost(out, "cellSize", cellSize, kMaxCellSize);
    RequireAtMost(out, "cellHeight", cellHeight, kMaxCellSize);
    // The lower limit also bounds the counts NavBakeConfig::From works out: an agentHeight of 100
    // over a cellHeight of 0.01 is about 10000 cells.
    RequireAtLeastIfPositive(out, "cellSize", cellSize, kMinCellSize);
    RequireAtLeastIfPositive(out, "cellHeight", cellHeight, kMinCellSize);
    RequireAtMost(out, "minRegionArea", minRegionArea, kMaxArea);
    RequireAtMost(out, "maxEdgeLength", maxEdgeLength, kMaxLength);
    RequireAtMost(out, "maxEdgeError", maxEdgeError, kMaxCellsCount);
    RequireAtMost(out, "detailSampleDistance", detailSampleDistance, kMaxCellsCount);
    RequireAtMost(out, "detailSampleMaxError", detailSampleMaxError, kMaxCellsCount);
    return out;
}

}  // namespace bulwark
