#pragma once

#include <array>
#include <vector>

#include "platform/core/RecentAnswers.h"
#include "platform/navigation/AgentGrid.h"
#include "platform/navigation/CrowdHalts.h"
#include "platform/navigation/CrowdMoveQueue.h"
#include "platform/navigation/NavBackend.h"

namespace bulwark {

// The browser build's navigation: Recast and DetourCrowd run in the @recast-navigation/wasm
// module, a WebAssembly module with its own memory, driven through web/src/nav.js. The bake uses
// the same settings and steps as the native builder. Every agent's state is read back in one
// call after each crowd step (and after any call that changes an agent), so the many per-agent
// reads of a frame cost nothing across the module boundary. Path queries run in the module's
// navmesh query with the native backend's limits, so both builds walk the same corners.
//
// As in the native crowd, move requests are handed to the crowd a few a step (CrowdMoveQueue)
// and halted resting agents leave its step (CrowdHalts); they are not read back while halted.
//
// Three things the module does not expose, and how this backend does without them: an offset
// move slides the agent along the surface and the crowd's next step brings its corridor after
// it (the path is kept); a path counts as partial only when the crowd moved its goal (the
// agent's own partial-path flag cannot be read); and the crowd's proximity grid is out of
// reach, so a resting agent's neighbours come from a grid of our own, filled from the
// read-back when first asked after a step.
class WebNavBackend final : public NavBackend {
public:
    // Floats per agent in a read-back; web/src/nav.js writes the same layout.
    static constexpr int kStride = 36;

    WebNavBackend() = default;
    ~WebNavBackend() override;

    NavStatus Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error) override;
    bool HasNavMesh() const override { return hasMesh_; }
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
    int Neighbours(AgentId id, AgentId* ids, int max) const override;
    float PathDistance(AgentId id, bool& exact) const override;
    NavStatus FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const override;

    int Capacity() const { return capacity_; }

private:
    struct Slot {
        bool active = false;
        NavAgentParams params;
        Vector3 requested;             // the point of the last move request
        std::array<float, kStride> raw{};  // the module's last word on this agent
    };

    struct HaltsAdapter;  // the crowd as CrowdHalts sees it

    bool MakeCrowd(int capacity);
    bool Grow();
    bool Valid(AgentId id) const;
    void Refresh(AgentId id);
    void RefreshAll();
    std::array<float, 9> PackParams(const NavAgentParams& params) const;
    void NoteRadius(float radius);
    void ApplyParams(AgentId id, const NavAgentParams& params);
    void DropMove(AgentId id);
    bool SnapTarget(const Vector3& target, CrowdMoveQueue::Move& move, NavStatus& status);
    void HandOnMoves();
    int RestingNeighbours(AgentId id, AgentId* ids, int max) const;
    void FillGrid() const;

    bool hasMesh_ = false;
    int capacity_ = 0;
    float maxRadius_ = 0.5f;
    float largestRadius_ = 0.5f;  // of every agent on the mesh so far
    std::vector<Slot> slots_;
    CrowdMoveQueue moves_;  // requests not yet handed to the crowd
    CrowdHalts halts_;      // resting agents out of the crowd's step
    // The last few targets snapped to the mesh, until it changes: a crowd sent to one building
    // asks for the same few points one agent after another.
    struct Snapped {
        CrowdMoveQueue::Move move;
        NavStatus status = NavStatus::NotOnNavMesh;
    };
    RecentAnswers<Vector3, Snapped, 16> snapped_;
    std::vector<int> handSlots_;     // slot and polygon per request handed on this step
    std::vector<float> handPoints_;  // and its point
    std::vector<float> readBuffer_;
    // The agents where the last step left them, for resting agents' neighbours.
    mutable AgentGrid grid_;
    mutable bool gridStale_ = true;
};

}  // namespace bulwark
