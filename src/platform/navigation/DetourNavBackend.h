#pragma once

#include <memory>
#include <vector>

#include "platform/navigation/CrowdHalts.h"
#include "platform/navigation/CrowdMoveQueue.h"
#include "platform/core/RecentAnswers.h"
#include "platform/navigation/NavBackend.h"
#include "platform/navigation/RecastNavMeshBuilder.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgentParams;

namespace bulwark {

struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};
struct DetourCrowdDeleter {
    void operator()(dtCrowd* crowd) const;
};
struct DetourFilterDeleter {
    void operator()(dtQueryFilter* filter) const;
};

// Recast bakes the mesh; a DetourCrowd steers every agent on it. Agent ids are crowd slots;
// the crowd grows (keeping every id) when it runs out of slots.
class DetourNavBackend final : public NavBackend {
public:
    DetourNavBackend();
    ~DetourNavBackend() override;
    DetourNavBackend(const DetourNavBackend&) = delete;
    DetourNavBackend& operator=(const DetourNavBackend&) = delete;

    NavStatus Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error) override;
    bool HasNavMesh() const override { return static_cast<bool>(mesh_); }
    void Clear() override;
    std::optional<Vector3> NearestPoint(const Vector3& p, const Vector3& halfExtents) const override;

    AgentId AddAgent(const Vector3& position, const NavAgentParams& params) override;
    void RemoveAgent(AgentId id) override;
    void SetAgentParams(AgentId id, const NavAgentParams& params) override;
    NavStatus RequestMove(AgentId id, const Vector3& target) override;
    void RequestVelocity(AgentId id, const Vector3& velocity) override;
    void ResetMove(AgentId id) override;
    NavStatus Warp(AgentId id, const Vector3& position) override;
    Vector3 MoveBy(AgentId id, const Vector3& offset) override;
    void Update(float dt) override;
    NavAgentState State(AgentId id) const override;
    Vector3 Position(AgentId id) const override;
    int Neighbours(AgentId id, AgentId* ids, int max) const override;
    float PathDistance(AgentId id, bool& exact) const override;
    NavStatus FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const override;

    // The same crowd set-up for anyone driving a dtCrowd directly (the benchmark's bare crowd).
    static void ConfigureAvoidance(dtCrowd& crowd);
    static void FillAgentParams(const NavAgentParams& params, dtCrowdAgentParams& out, float largestRadius = 0);
    dtNavMesh* DetourMesh() const { return mesh_.get(); }
    float MaxAgentRadius() const { return maxRadius_; }
    int Capacity() const { return capacity_; }
    // Wall seconds spent inside the crowd's own update so far: the benchmarks set the rest of
    // the frame against it.
    double CrowdStepSeconds() const { return crowdStepSeconds_; }

private:
    bool MakeCrowd(int capacity);
    bool Grow();
    bool Valid(AgentId id) const;
    void ApplyParams(AgentId id, const NavAgentParams& params);
    void DropMove(AgentId id);
    bool SnapTarget(const Vector3& target, CrowdMoveQueue::Move& move, NavStatus& status);
    void NoteRadius(float radius);
    int RestingNeighbours(AgentId id, AgentId* ids, int max) const;
    struct HaltsAdapter;  // the crowd as CrowdHalts sees it

    DetourNavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query_;
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd_;
    std::unique_ptr<dtQueryFilter, DetourFilterDeleter> filter_;
    int capacity_ = 0;
    float maxRadius_ = 0.5f;
    std::vector<Vector3> requested_;  // per slot: the point of the last move request
    std::vector<NavAgentParams> params_;  // per slot: what the agent was last given
    float largestRadius_ = 0;         // of every agent on the mesh so far
    std::vector<int> gridSlots_;      // the crowd's proximity grid ids of the last step, as slots
    CrowdHalts halts_;                // resting agents out of the crowd's step
    CrowdMoveQueue moves_;            // requests not yet handed to the crowd
    // The last few targets snapped to the mesh, until it changes: a crowd sent to one building
    // asks for the same few points one agent after another.
    struct Snapped {
        CrowdMoveQueue::Move move;
        NavStatus status = NavStatus::NotOnNavMesh;
    };
    RecentAnswers<Vector3, Snapped, 16> snapped_;
    double crowdStepSeconds_ = 0;
};

}  // namespace bulwark
