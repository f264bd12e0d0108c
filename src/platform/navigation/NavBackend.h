#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

// The library under the navigation layer: bakes a mesh and steers a crowd on it. The native
// build uses Recast/Detour; another build can give its own.
class NavBackend {
public:
    using AgentId = int;  // -1: none
    static constexpr AgentId kNoAgent = -1;

    NavBackend() = default;
    NavBackend(const NavBackend&) = delete;
    NavBackend& operator=(const NavBackend&) = delete;
    virtual ~NavBackend() = default;

    // Replaces the mesh. Every agent is dropped; the caller places them again.
    virtual NavStatus Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error) = 0;
    virtual bool HasNavMesh() const = 0;
    virtual void Clear() = 0;

    // The nearest point on the mesh inside a box of the given half size around `p`; none when
    // no mesh is inside it.
    virtual std::optional<Vector3> NearestPoint(const Vector3& p, const Vector3& halfExtents) const = 0;

    // Adds an agent at `position`, which should be on the mesh (see NearestPoint).
    virtual AgentId AddAgent(const Vector3& position, const NavAgentParams& params) = 0;
    virtual void RemoveAgent(AgentId id) = 0;
    virtual void SetAgentParams(AgentId id, const NavAgentParams& params) = 0;
    // Plans a path to `target` (a point on the mesh); the plan completes during Update.
    virtual NavStatus RequestMove(AgentId id, const Vector3& target) = 0;
    // Steers at a fixed velocity (zero: brake to a halt), forgetting the path.
    virtual void RequestVelocity(AgentId id, const Vector3& velocity) = 0;
    // Drops the path; the agent brakes.
    virtual void ResetMove(AgentId id) = 0;
    // Puts the agent at the mesh point nearest `position`, at rest and without a path.
    virtual NavStatus Warp(AgentId id, const Vector3& position) = 0;
    // Slides the agent along the mesh surface by `offset`, keeping its path. Returns where it ends.
    virtual Vector3 MoveBy(AgentId id, const Vector3& offset) = 0;

    virtual void Update(float dt) = 0;
    virtual NavAgentState State(AgentId id) const = 0;
    // Where the agent stands after the last step; the same as State(id).position.
    virtual Vector3 Position(AgentId id) const { return State(id).position; }
    // The agents the last step steered this one around, nearest first; returns how many were
    // written to `ids` (at most `max`).
    virtual int Neighbours(AgentId id, AgentId* ids, int max) const = 0;
    // Length of the agent's remaining path: through its next few corners, then straight on to
    // the goal. `exact` tells whether the corners reach the goal (the length is then the path's).
    virtual float PathDistance(AgentId id, bool& exact) const = 0;

    // The corners of the shortest walk from `from` to `to` (both snapped to the mesh), ending
    // with the goal; PartialResult when the walk ends short of `to`. A backend without path
    // queries says Failed.
    virtual NavStatus FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
        (void)from, (void)to;
        corners.clear();
        return NavStatus::Failed;
    }
};

// The backend of this build.
std::unique_ptr<NavBackend> MakeNavBackend();

}  // namespace bulwark
