#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/navigation/NavBackend.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

class FieldSet;
class NavigationSystem;

// One crowd agent walking the scene's navmesh. While enabled, the agent owns its object's
// position: after every crowd step (and every Warp or Move) the transform is put where the
// agent is, and a transform moved by someone else drags the agent along. It turns the
// transform towards its velocity at `angularSpeed` and stops within `stoppingDistance` of the
// point it was sent to (as near as the mesh allows, when that point is off the mesh), or where
// it runs into agents that have already stopped for the same destination (a crowd piles up
// there instead of pushing for ever; it walks on when they go). Disabling takes it out of the
// crowd; enabling puts it back at its transform.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;             // units per second
    float angularSpeed = 120.0f;    // degrees per second
    float acceleration = 8.0f;      // units per second squared
    float stoppingDistance = 0.0f;  // stop this close to the destination
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;        // slow down so as to stop at the stopping distance
    bool updateRotation = true;     // turn the transform towards the velocity
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Low;

    void Reflect(FieldSet& f);
    void OnEnable() override;
    void OnDisable() override;

    float Speed() const { return speed; }
    void SetSpeed(float v) { speed = v; }
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float v) { angularSpeed = v; }
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float v) { acceleration = v; }
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float v) { stoppingDistance = v; }

    // Plans a path to the mesh point nearest `target`. False when the agent is not on a navmesh
    // or no mesh point is near the target.
    bool SetDestination(const Vector3& target);
    // The mesh point the agent walks to (its own position when it has none).
    Vector3 Destination() const;
    bool HasPath() const;
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    // Along the path; infinite while the path is pending, 0 without a destination.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    Vector3 DesiredVelocity() const;
    bool IsStopped() const { return stopped_; }
    // A stopped agent brakes and stays; it walks on to its destination when released.
    void SetIsStopped(bool stopped);
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` without walking; the path is dropped.
    bool Warp(const Vector3& position);
    // Slides the agent by `offset` along the mesh (it cannot leave it); the path is kept.
    void Move(const Vector3& offset);
    bool IsOnNavMesh() const { return id_ != NavBackend::kNoAgent; }

private:
    friend class NavigationSystem;

    NavAgentParams WantedParams() const;
    Vector3 PlacementExtents() const;
    // Puts the agent into the crowd at its transform; false when no mesh point is near.
    bool Place(NavBackend& backend);
    void LeaveCrowd(NavBackend& backend);
    void WritePosition(const Vector3& p);
    void RequestPath(NavBackend& backend);
    // The crowd step of the navigation system: before it and after it.
    void BeforeStep(NavBackend& backend);
    void AfterStep(NavBackend& backend, float dt);
    void CheckArrival(NavBackend& backend, const NavAgentState& state);
    // How far short of the mesh destination the walk ends (see the stopping distance).
    float StopShort() const;
    // The least queue depth among the agents within `slack` of this one that have stopped for
    // the same destination; -1 when it touches none.
    int TouchedQueueDepth(NavBackend& backend, const Vector3& position, float slack) const;
    void TurnTowards(const Vector3& velocity, float dt);

    NavigationSystem* system_ = nullptr;
    NavBackend::AgentId id_ = NavBackend::kNoAgent;
    size_t slot_ = SIZE_MAX;          // place in the system's list
    NavAgentParams pushed_;           // what the backend was last given
    Vector3 written_;                 // what this agent last wrote to the transform
    Vector3 destination_;
    Vector3 asked_;                   // the point SetDestination was last given
    float brakeSpeed_ = 0;            // speed cap while braking towards the stopping distance
    float arriveDistance_ = 0;        // distance to the destination when the agent arrived
    bool hasDestination_ = false;
    bool arrived_ = false;
    int queueDepth_ = 0;              // with arrived_: 0 at the destination, n + 1 stopped against depth n
    bool stopped_ = false;
    bool warnedOffMesh_ = false;
};

}  // namespace bulwark
