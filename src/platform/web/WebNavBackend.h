#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/navigation/NavBackend.h"

namespace bulwark {

// The browser build's navigation: Recast and DetourCrowd run in the @recast-navigation/wasm
// module, a WebAssembly module with its own memory, driven through web/src/nav.js. The bake uses
// the same settings and steps as the native builder. Every agent's state is read back in one
// call after each crowd step (and after any call that changes an agent), so the many per-agent
// reads of a frame cost nothing across the module boundary. Path queries run in the module's
// navmesh query with the native backend's limits, so both builds walk the same corners.
//
// Two things the module does not expose, and how this backend does without them: an offset
// move slides the agent along the surface and the crowd's next step brings its corridor after
// it (the path is kept); and a path counts as partial only when the crowd moved its goal (the
// agent's own partial-path flag cannot be read).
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

    bool MakeCrowd(int capacity);
    bool Grow();
    bool Valid(AgentId id) const;
    void Refresh(AgentId id);
    void RefreshAll();
    std::array<float, 9> PackParams(const NavAgentParams& params) const;
    void NoteRadius(float radius);
    int RestingNeighbours(AgentId id, AgentId* ids, int max) const;

    bool hasMesh_ = false;
    int capacity_ = 0;
    float maxRadius_ = 0.5f;
    float largestRadius_ = 0.5f;  // of every agent on the mesh so far
    std::vector<Slot> slots_;
    mutable std::vector<std::pair<float, AgentId>> nearScratch_;
};

}  // namespace bulwark
