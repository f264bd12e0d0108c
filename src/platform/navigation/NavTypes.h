#pragma once

#include <string_view>

#include "platform/core/Vector3.h"

namespace bulwark {

// Outcome of a navigation call, free of any backend's own codes.
enum class NavStatus {
    Ok,
    InProgress,
    PartialResult,   // the path ends as close to the goal as the mesh allows
    NoNavMesh,       // nothing has been baked yet
    NotOnNavMesh,    // the point or the agent is too far from any walkable polygon
    InvalidParam,
    OutOfMemory,
    OutOfNodes,
    WrongData,
    Failed,
};

std::string_view NavStatusName(NavStatus status);

// How much effort an agent puts into steering around other agents.
enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// What a backend needs to drive one agent.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::Good;
    // Stopped or arrived: the agent wants no velocity, so it steers around nothing and looks
    // for neighbours only as far as it can touch one (to keep out of them and to queue).
    bool resting = false;
    bool operator==(const NavAgentParams&) const = default;
};

// How far the crowd looks for the agents this one keeps apart from and steers around, given
// the largest radius among the agents on the mesh.
float NeighbourRange(const NavAgentParams& params, float largestRadius);
// Whether the crowd samples velocities to steer this agent around others.
bool SteersAroundOthers(const NavAgentParams& params);

// Where an agent's path request stands.
enum class NavTargetState { None, Pending, Valid, Failed, Velocity };

// One agent as the backend sees it after its last step.
struct NavAgentState {
    Vector3 position;
    Vector3 velocity;
    Vector3 desiredVelocity;
    NavTargetState target = NavTargetState::None;
    bool onNavMesh = false;
    bool partial = false;  // the path does not reach the requested point
};

}  // namespace bulwark
