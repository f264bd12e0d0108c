#include "platform/navigation/NavTypes.h"

#include <algorithm>

namespace bulwark {

namespace {
// Beyond touching distance: queued agents look this much farther for the agent they queue
// behind (NavMeshAgent releases a queue at 0.3).
constexpr float kTouchSlack = 0.5f;
constexpr float kMinReach = 0.1f;
constexpr float kWalkingReachFactor = 12.0f;
}  // namespace

float NeighbourRange(const NavAgentParams& params, float largestRadius) {
    const float radius = std::max(params.radius, 0.0f);
    // Touching reach: enough to keep apart and to queue.
    if (params.resting) return radius + std::max(largestRadius, radius) + kTouchSlack;
    return std::max(params.radius, kMinReach) * kWalkingReachFactor;
}

// A resting agent's desired speed is zero, so every velocity the sampler could try is zero:
// sampling would cost and change nothing.
bool SteersAroundOthers(const NavAgentParams& params) {
    return params.avoidance != ObstacleAvoidanceType::None && !params.resting;
}

std::string_view NavStatusName(NavStatus status) {
    switch (status) {
        case NavStatus::Ok: return "ok";
        case NavStatus::InProgress: return "in progress";
        case NavStatus::PartialResult: return "partial result";
        case NavStatus::NoNavMesh: return "no navmesh";
        case NavStatus::NotOnNavMesh: return "not on the navmesh";
        case NavStatus::InvalidParam: return "invalid parameter";
        case NavStatus::OutOfMemory: return "out of memory";
        case NavStatus::OutOfNodes: return "out of search nodes";
        case NavStatus::WrongData: return "wrong navmesh data";
        case NavStatus::Failed: return "failed";
    }
    return "failed";
}

}  // namespace bulwark
