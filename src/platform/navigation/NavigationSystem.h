#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/LifeToken.h"
#include "platform/core/RecentAnswers.h"
#include "platform/navigation/NavBackend.h"

namespace bulwark {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

// The scene's navmesh and the crowd on it. A NavMeshSurface asks for a bake when it is
// enabled; the bake runs the first time the mesh is needed (the first frame, or an earlier
// query), so every object of a loading scene is in place by then. Once per frame, after the
// routines, every agent takes one crowd step and its transform follows it.
class NavigationSystem final : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    int Priority() const override;
    void FrameUpdate(float dt) override;
    void OnSceneUnloading(Scene& scene) override;

    // Bakes at once; on success every agent is placed on the new mesh and walks on to its
    // destination. A failed bake keeps the previous mesh and logs why.
    NavStatus Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings);
    void RequestBake(NavMeshSurface& surface);
    void CancelBake(const NavMeshSurface& surface);
    // Runs a pending bake; true when a mesh is there.
    bool EnsureNavMesh();
    bool HasNavMesh() const { return backend_->HasNavMesh(); }
    const NavBakeSettings& Settings() const { return settings_; }
    const std::string& LastBakeError() const { return lastError_; }

    // The nearest mesh point no farther than `maxDistance` from `p`.
    std::optional<Vector3> SamplePosition(const Vector3& p, float maxDistance);
    // The mesh point nearest `target`, searched in widening boxes: a destination may lie well
    // inside an obstacle (a building's centre).
    std::optional<Vector3> FindDestination(const Vector3& target, float agentHeight);

    // The corners of the shortest walk on the mesh from `from` to `to`, ending with the goal.
    NavStatus FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);

    size_t AgentCount() const { return agents_.size(); }
    // The agent in the crowd under this backend id during the current step; null if none.
    NavMeshAgent* AgentWithId(NavBackend::AgentId id) const;
    NavBackend& Backend() { return *backend_; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void DropAgentsFromCrowd();
    void PlaceAll();

    // Recent destination searches: a crowd sent to one building asks for the same point many
    // times in a frame, and a search inside a building reaches wide. Dropped with the mesh.
    struct DestinationSearch {
        Vector3 target;
        float agentHeight = 0;
        bool operator==(const DestinationSearch&) const = default;
    };
    RecentAnswers<DestinationSearch, std::optional<Vector3>, 16> found_;

    std::unique_ptr<NavBackend> backend_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> byId_;  // rebuilt every step
    NavMeshSurface* pendingSurface_ = nullptr;
    LifeWatch pendingLife_;
    NavBakeSettings settings_;
    std::string lastError_;
};

}  // namespace bulwark
