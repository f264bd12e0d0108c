#include "platform/navigation/NavTypes.h"

namespace bulwark {

// A resting agent's desired speed is zero, so every velocity the sampler could try is zero:
// sampling would cost and change nothing. It still takes part in the crowd's collisions.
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
