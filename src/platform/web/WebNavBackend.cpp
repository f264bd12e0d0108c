/*
 * Runs navigation through Detour in the page's script, and keeps a Slot for each agent with its
 * parameters and last read-back, so that most questions need no call. Bake must succeed before
 * agents can be added. RequestMove only queues a destination; Update hands on those whose turn has
 * come, settles resting agents, steps the crowd, reads it back and then checks for agents pressed
 * by others. Calls that change one agent read it back at once, so State is current between steps.
 * The script's calls carry no backend handle, so they act on one shared mesh and crowd.
 */
#include "platform/web/WebNavBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/TouchingAgents.h"
#include "platform/web/WebNavMeshBuilder.h"

// Thin calls into web/src/nav.js; pointers are into this module's memory.
// clang-format off
EM_JS(void, bulwark_nav_clear, (), { Module.bulwarkNav.clear(); });
EM_JS(int, bulwark_nav_nearest, (const float* p, const float* ext, float* out), {
    return Module.bulwarkNav.nearest(p, ext, out);
});
EM_JS(int, bulwark_nav_path, (const float* from, const float* to, const float* snap, int maxPolys, int maxCorners,
                              float* out, int* count), {
    return Module.bulwarkNav.findPath(from, to, snap, maxPolys, maxCorners, out, count);
});
EM_JS(int, bulwark_nav_make_crowd, (int capacity, float maxRadius, const float* avoidance), {
    return Module.bulwarkNav.makeCrowd(capacity, maxRadius, avoidance);
});
EM_JS(int, bulwark_nav_add, (const float* pos, const float* params), { return Module.bulwarkNav.addAgent(pos, params); });
EM_JS(void, bulwark_nav_remove, (int id), { Module.bulwarkNav.removeAgent(id); });
EM_JS(void, bulwark_nav_params, (int id, const float* params), { Module.bulwarkNav.setParams(id, params); });
EM_JS(int, bulwark_nav_snap, (const float* target, float* nearest, unsigned* poly), {
    return Module.bulwarkNav.snap(target, nearest, poly);
});
// Each move takes two ints in slots, the agent and its polygon, and three floats in points.
EM_JS(void, bulwark_nav_request_moves, (int count, const int* slots, const float* points), {
    Module.bulwarkNav.requestMoves(count, slots, points);
});
EM_JS(void, bulwark_nav_halt, (int id), { Module.bulwarkNav.halt(id); });
EM_JS(void, bulwark_nav_wake, (int id, float range), { Module.bulwarkNav.wake(id, range); });
EM_JS(void, bulwark_nav_thaw, (int id), { Module.bulwarkNav.thaw(id); });
EM_JS(void, bulwark_nav_velocity, (int id, const float* v), { Module.bulwarkNav.requestVelocity(id, v); });
EM_JS(void, bulwark_nav_reset, (int id), { Module.bulwarkNav.resetMove(id); });
EM_JS(int, bulwark_nav_warp, (int id, const float* p), { return Module.bulwarkNav.warp(id, p); });
EM_JS(void, bulwark_nav_move_by, (int id, const float* offset, int halted), {
    Module.bulwarkNav.moveBy(id, offset, halted);
});
EM_JS(void, bulwark_nav_update, (float dt), { Module.bulwarkNav.update(dt); });
EM_JS(void, bulwark_nav_read, (int first, int count, const unsigned char* skip, float* out), {
    Module.bulwarkNav.read(first, count, skip, out);
});
// clang-format on

namespace bulwark {

namespace {

constexpr int kInitialCapacity = 128;
constexpr float kPartialSlack = 0.01f;  // the crowd moved the goal further than this: the path is partial
constexpr int kMaxCorners = 4;
// Path queries: the native backend's limits.
constexpr int kPathPolys = 256;
constexpr int kPathCorners = 32;
constexpr float kPathSnap[3] = {2, 4, 2};  // how far off the mesh a path end may lie
constexpr float kGridSlack = 0.2f;  // more than an agent moves between a step and a question

// Detour's values, which nav.js hands on unchanged.
constexpr int kStateInvalid = 0, kStateWalking = 1, kStateOffMesh = 2;
constexpr int kTargetNone = 0, kTargetFailed = 1, kTargetValid = 2, kTargetVelocity = 6;
constexpr int kStraightPathEnd = 2;
constexpr int kAnticipateTurns = 1, kObstacleAvoidance = 2, kOptimizeVis = 8, kOptimizeTopo = 16;

// Where each value sits in an agent's read-back.
enum Field { kPos = 0, kVel = 3, kDvel = 6, kTargetPos = 9, kState = 12, kTargetState = 13, kActive = 14,
             // nav.js has to write this same layout. The corners take kMaxCorners points of three
             // floats, 17 + 4 * 3 = 29, which is where the neighbour count starts. Flags, counts
             // and ids travel as floats too and are cast back when read.
             kCornerCount = 15, kLastCornerFlags = 16, kCorners = 17, kNeighbourCount = 29, kNeighbours = 30 };

Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

// The avoidance qualities of the native crowd: velocity bias, then divisions, rings and depth
// for each of Low, Medium, Good and High.
constexpr float kAvoidance[13] = {0.5f, 5, 2, 1, 5, 2, 2, 7, 2, 3, 7, 3, 3};

}  // namespace

// The module's agents as CrowdHalts sees them, from their read-back; halting and waking go to
// the module and are written into the read-back too, since a halted agent is not read again.
struct WebNavBackend::HaltsAdapter {
    // Borrowed from Update, which builds the adapter on the stack for one step.
    WebNavBackend& b;

    // The slot is not checked here, so it must lie within the crowd's capacity.
    float* Raw(int slot) const { return b.slots_[static_cast<size_t>(slot)].raw.data(); }
    bool Valid(int slot) const { return b.Valid(slot); }
    bool Resting(int slot) const { return b.slots_[static_cast<size_t>(slot)].params.resting; }
    bool Walking(int slot) const { return static_cast<int>(Raw(slot)[kState]) == kStateWalking; }
    float SpeedSq(int slot) const { return Vec(Raw(slot) + kVel).SqrMagnitude(); }
    float Radius(int slot) const { return std::max(b.slots_[static_cast<size_t>(slot)].params.radius, 0.0f); }
    int NeighbourCount(int slot) const { return static_cast<int>(Raw(slot)[kNeighbourCount]); }
    int Neighbour(int slot, int j) const { return static_cast<int>(Raw(slot)[kNeighbours + j]); }
    // Height is ignored and no root is taken: agents 3 apart in x and 4 in z give 25.
    float FlatDistanceSq(int a, int c) const {
        const float dx = Raw(a)[kPos] - Raw(c)[kPos], dz = Raw(a)[kPos + 2] - Raw(c)[kPos + 2];
        return dx * dx + dz * dz;
    }
    void Halt(int slot) {
        bulwark_nav_halt(slot);
        float* r = Raw(slot);
        // Six floats from kVel cover both vectors, because kDvel follows it directly in the
        // layout.
        std::fill_n(r + kVel, 6, 0.0f);  // velocity and desired velocity
        // Off-mesh makes Walking false, while State still reports the agent as on the navmesh,
        // since only the invalid state counts as off it.
        r[kState] = static_cast<float>(kStateOffMesh);
        r[kNeighbourCount] = 0;
    }
    void Wake(int slot) {
        // A woken agent gets a real neighbour range, where PackParams gives a resting one 0.
        bulwark_nav_wake(slot, NeighbourRange(b.slots_[static_cast<size_t>(slot)].params, b.largestRadius_));
        Raw(slot)[kState] = static_cast<float>(kStateWalking);
    }
};

WebNavBackend::~WebNavBackend() { Clear(); }

std::array<float, 9> WebNavBackend::PackParams(const NavAgentParams& params) const {
    // The floor keeps the value 30 times reach from vanishing for tiny agents: radius 0.5 gives
    // 15, and radius 0 gives 3.
    const float reach = std::max(params.radius, 0.1f);
    int flags = kAnticipateTurns | kOptimizeVis | kOptimizeTopo;
    if (SteersAroundOthers(params)) flags |= kObstacleAvoidance;
    return {std::max(params.radius, 0.0f),     std::max(params.height, 0.01f),
            std::max(params.maxAcceleration, 0.0f), std::max(params.maxSpeed, 0.0f),
            // A resting agent is only an obstacle: it looks for nobody (see Neighbours).
            params.resting ? 0.0f : NeighbourRange(params, largestRadius_), reach * 30.0f,
            2.0f,                               static_cast<float>(flags),
            static_cast<float>(params.avoidance)};
}

void WebNavBackend::Clear() {
    bulwark_nav_clear();
    hasMesh_ = false;
    capacity_ = 0;
    slots_.clear();
    moves_.Clear();
    halts_.Clear();
    // Remembered snaps name polygons of the mesh that is going away, so they must not outlive it.
    snapped_.Clear();
    gridStale_ = true;
}

NavStatus WebNavBackend::Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error) {
    // The module keeps its previous mesh on failure, and so do we.
    if (const NavStatus status = WebNavMeshBuilder::Build(geometry, settings, error); status != NavStatus::Ok)
        return status;
    hasMesh_ = true;
    // Emptied here because MakeCrowd only resizes, which would keep old slots and their active
    // flags. Ids from before the bake are therefore no longer valid.
    slots_.clear();
    moves_.Clear();
    snapped_.Clear();
    capacity_ = 0;
    // Zero or negative radii fall back to 0.5.
    maxRadius_ = settings.agentRadius > 0 ? settings.agentRadius : 0.5f;
    largestRadius_ = maxRadius_;
    if (!MakeCrowd(kInitialCapacity)) {
        // By now the old mesh has been replaced, so unlike a failed build this leaves no navmesh
        // at all.
        Clear();
        error = "cannot set up a crowd on the baked navmesh";
        return NavStatus::OutOfMemory;
    }
    return NavStatus::Ok;
}

bool WebNavBackend::MakeCrowd(int capacity) {
    // The script is asked first, so a refusal leaves the slots and capacity here as they were.
    if (!bulwark_nav_make_crowd(capacity, maxRadius_, kAvoidance)) return false;
    capacity_ = capacity;
    slots_.resize(static_cast<size_t>(capacity));
    moves_.Resize(static_cast<size_t>(capacity));
    halts_.Reset(static_cast<size_t>(capacity));
    gridStale_ = true;
    return true;
}

bool WebNavBackend::Valid(AgentId id) const {
    // The range check must come before the lookup, as callers may pass kNoAgent or an id from a
    // larger crowd.
    return id >= 0 && id < capacity_ && slots_[static_cast<size_t>(id)].active;
}

void WebNavBackend::Refresh(AgentId id) {
    // Writes straight into the slot's array; callers make sure that the id is in range.
    bulwark_nav_read(id, 1, nullptr, slots_[static_cast<size_t>(id)].raw.data());
}

// One call for the whole crowd but its halted agents: the slots' read-backs are not
// contiguous, so it goes through a buffer.
void WebNavBackend::RefreshAll() {
    readBuffer_.resize(static_cast<size_t>(capacity_) * kStride);
    bulwark_nav_read(0, capacity_, halts_.HaltedFlags(), readBuffer_.data());
    for (int i = 0; i < capacity_; ++i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        // Halted agents were skipped in the call, so their part of the buffer is not fresh.
        // Copying it would overwrite what Halt wrote into the slot.
        if (s.active && !halts_.Halted(i)) std::copy_n(readBuffer_.begin() + i * kStride, kStride, s.raw.begin());
    }
}

std::optional<Vector3> WebNavBackend::NearestPoint(const Vector3& p, const Vector3& halfExtents) const {
    if (!hasMesh_) return std::nullopt;
    float out[3];
    if (!bulwark_nav_nearest(&p.x, &halfExtents.x, out)) return std::nullopt;
    // Detour looks at every polygon whose bounds touch the box, so its answer can lie outside
    // the box; then no mesh is inside it.
    Vector3 found = Vec(out), d = found - p;
    const float slack = 1e-3f;
    // With half extents of 1, a point 1.5 away in x is turned down; the slack lets 1.0005 through,
    // so rounding does not reject a point on the edge.
    if (std::fabs(d.x) > halfExtents.x + slack || std::fabs(d.y) > halfExtents.y + slack ||
        std::fabs(d.z) > halfExtents.z + slack)
        return std::nullopt;
    return found;
}

NavBackend::AgentId WebNavBackend::AddAgent(const Vector3& position, const NavAgentParams& params) {
    if (!hasMesh_ || capacity_ == 0) return kNoAgent;
    // Has to come before packing, since the neighbour range depends on the largest radius.
    NoteRadius(params.radius);
    const std::array<float, 9> packed = PackParams(params);
    int id = bulwark_nav_add(&position.x, packed.data());
    // A refusal is taken as a full crowd: it is doubled and the agent tried once more.
    if (id < 0 && Grow()) id = bulwark_nav_add(&position.x, packed.data());
    if (id < 0) return kNoAgent;
    // Taken only after a possible Grow, which resizes slots_ and would leave an earlier reference
    // dangling.
    Slot& s = slots_[static_cast<size_t>(id)];
    s.active = true;
    s.params = params;
    s.requested = position;
    halts_.Joined(id, params.resting);
    // Fills the read-back now, so State and Neighbours can answer before the first Update.
    Refresh(id);
    return id;
}

// Rebuilds the crowd with twice the slots. Slots are taken in order, so re-adding in slot order
// (with placeholders for the free ones) keeps every id; each agent keeps its place, velocity
// and destination.
bool WebNavBackend::Grow() {
    // Copied before MakeCrowd, because the new crowd knows nothing of the old agents and they are
    // re-added from these read-backs.
    std::vector<Slot> saved = slots_;
    if (!MakeCrowd(capacity_ * 2)) return false;
    const std::array<float, 9> placeholder = PackParams(NavAgentParams{});
    for (size_t i = 0; i < saved.size(); ++i) {
        const Slot& s = saved[i];
        const std::array<float, 9> packed = s.active ? PackParams(s.params) : placeholder;
        const int id = bulwark_nav_add(&s.raw[kPos], packed.data());
        if (!s.active || id < 0) continue;
        const int target = static_cast<int>(s.raw[kTargetState]);
        // For a velocity request Detour keeps the velocity itself in the target position, so it is
        // passed on as one.
        if (target == kTargetVelocity) {
            bulwark_nav_velocity(id, &s.raw[kTargetPos]);
        } else if (target != kTargetNone && target != kTargetFailed) {
            // The read-back holds the goal's position but not its polygon, so the goal is snapped
            // again to get one.
            float nearest[3];
            unsigned poly = 0;
            if (bulwark_nav_snap(&s.raw[kTargetPos], nearest, &poly) == static_cast<int>(NavStatus::Ok)) {
                const int request[2] = {id, static_cast<int>(poly)};
                bulwark_nav_request_moves(1, request, nearest);
            }
        }
    }
    // Placeholders go only after every slot is filled. Removing one earlier would free its slot
    // for the next agent and shift the ids.
    for (size_t i = 0; i < saved.size(); ++i)
        if (!saved[i].active) bulwark_nav_remove(static_cast<int>(i));
    // Growing from 128 to 256 restores slots 0 to 127 and leaves 128 to 255 empty.
    std::copy(saved.begin(), saved.end(), slots_.begin());
    // Every agent of the new crowd walks; the resting ones settle again.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (!saved[i].active) continue;
        halts_.Joined(static_cast<int>(i), saved[i].params.resting);
        Refresh(static_cast<int>(i));
    }
    return true;
}

void WebNavBackend::RemoveAgent(AgentId id) {
    if (!Valid(id)) return;
    // A move left waiting could otherwise be handed to a later agent that gets the same slot.
    moves_.Drop(id);
    bulwark_nav_remove(id);
    halts_.Left(id);
    slots_[static_cast<size_t>(id)] = Slot{};
}

// A bigger agent than any so far: resting agents look farther, so that they still see it.
void WebNavBackend::NoteRadius(float radius) {
    // Written this way round so that a NaN radius is ignored too. The largest radius never shrinks
    // until the next bake, even when the big agent leaves.
    if (!(radius > largestRadius_)) return;
    largestRadius_ = radius;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].params.resting) ApplyParams(static_cast<int>(i), slots_[i].params);
}

void WebNavBackend::SetAgentParams(AgentId id, const NavAgentParams& params) {
    if (!Valid(id)) return;
    NoteRadius(params.radius);
    // DeferParams may keep the new parameters with a waiting move; they are then applied when that
    // move is handed on or dropped.
    if (moves_.DeferParams(id, params)) return;
    ApplyParams(id, params);
}

void WebNavBackend::ApplyParams(AgentId id, const NavAgentParams& params) {
    const std::array<float, 9> packed = PackParams(params);
    bulwark_nav_params(id, packed.data());
    Slot& s = slots_[static_cast<size_t>(id)];
    // Read before the slot is overwritten, because halts_ needs both the old and the new state.
    const bool wasResting = s.params.resting;
    s.params = params;
    if (halts_.Changed(id, wasResting, params.resting)) {
        bulwark_nav_thaw(id);
        Refresh(id);
    }
}

bool WebNavBackend::SnapTarget(const Vector3& target, CrowdMoveQueue::Move& move, NavStatus& status) {
    if (const Snapped* known = snapped_.Find(target)) {
        move = known->move;
        status = known->status;
        return status == NavStatus::Ok;
    }
    float nearest[3]{};
    unsigned poly = 0;
    status = static_cast<NavStatus>(bulwark_nav_snap(&target.x, nearest, &poly));
    move = {poly, Vec(nearest)};
    // Failures are remembered as well, so a target that cannot be snapped need not be looked up
    // again for each agent sent there.
    snapped_.Remember(target, {move, status});
    return status == NavStatus::Ok;
}

// The crowd gets the request in its turn (Update); until then the agent's path is pending.
NavStatus WebNavBackend::RequestMove(AgentId id, const Vector3& target) {
    if (!Valid(id)) return NavStatus::InvalidParam;
    CrowdMoveQueue::Move move;
    NavStatus status;
    // A target that cannot be snapped changes nothing: the agent keeps its earlier move.
    if (!SnapTarget(target, move, status)) return status;
    moves_.Hold(id, move);
    // The snapped point is kept, not the caller's target, so that State does not mistake the snap
    // distance for a partial path.
    slots_[static_cast<size_t>(id)].requested = move.point;
    return NavStatus::Ok;
}

void WebNavBackend::DropMove(AgentId id) {
    if (const NavAgentParams* waited = moves_.Drop(id)) ApplyParams(id, *waited);
}

void WebNavBackend::RequestVelocity(AgentId id, const Vector3& velocity) {
    if (!Valid(id)) return;
    // A waiting move would otherwise be handed on in a later Update and replace this velocity.
    DropMove(id);
    bulwark_nav_velocity(id, &velocity.x);
    Refresh(id);
}

void WebNavBackend::ResetMove(AgentId id) {
    if (!Valid(id)) return;
    DropMove(id);
    bulwark_nav_reset(id);
    Refresh(id);
}

NavStatus WebNavBackend::Warp(AgentId id, const Vector3& position) {
    if (!Valid(id)) return NavStatus::InvalidParam;
    const auto status = static_cast<NavStatus>(bulwark_nav_warp(id, &position.x));
    if (status == NavStatus::Ok) {
        // Only a successful warp cancels the waiting move; after a failed one the agent still goes
        // where it was sent.
        DropMove(id);
        halts_.Warped(id);
    }
    Refresh(id);
    return status;
}

Vector3 WebNavBackend::MoveBy(AgentId id, const Vector3& offset) {
    if (!Valid(id)) return {};
    bulwark_nav_move_by(id, &offset.x, halts_.Halted(id) ? 1 : 0);
    Refresh(id);
    // This is the place the script reports, which callers should use instead of adding the offset
    // themselves. An invalid id gives a zero vector, which is not a position.
    return Vec(&slots_[static_cast<size_t>(id)].raw[kPos]);
}

// The requests whose turn has come, in one call.
void WebNavBackend::HandOnMoves() {
    handSlots_.clear();
    handPoints_.clear();
    moves_.Release(CrowdMoveQueue::Budget(capacity_), [&](int id, const CrowdMoveQueue::Move& m, const NavAgentParams* params) {
        // Parameters that waited with the move go first, so the crowd has them when the request
        // arrives.
        if (params) ApplyParams(id, *params);
        handSlots_.push_back(id);
        handSlots_.push_back(static_cast<int>(static_cast<unsigned>(m.poly)));
        handPoints_.insert(handPoints_.end(), {m.point.x, m.point.y, m.point.z});
    });
    // Two ints were pushed per move, so half the size is the count: six ints mean three moves.
    if (!handSlots_.empty())
        bulwark_nav_request_moves(static_cast<int>(handSlots_.size() / 2), handSlots_.data(), handPoints_.data());
}

void WebNavBackend::Update(float dt) {
    // Without a positive time step nothing is handed on, and waiting moves stay queued.
    if (!hasMesh_ || dt <= 0) return;
    HandOnMoves();
    HaltsAdapter crowd{*this};
    // Settling comes before the step and works on the last read-back. Press comes after
    // RefreshAll, so it sees where the step left everyone.
    halts_.Settle(crowd);
    bulwark_nav_update(dt);
    RefreshAll();
    for (int i = 0; i < capacity_; ++i)
        if (slots_[static_cast<size_t>(i)].active) halts_.Press(crowd, i);
    gridStale_ = true;
}

NavAgentState WebNavBackend::State(AgentId id) const {
    NavAgentState s;
    if (!Valid(id)) return s;
    const Slot& slot = slots_[static_cast<size_t>(id)];
    const float* r = slot.raw.data();
    s.position = Vec(r + kPos);
    s.velocity = Vec(r + kVel);
    s.desiredVelocity = Vec(r + kDvel);
    s.onNavMesh = static_cast<int>(r[kState]) != kStateInvalid;
    // The read-back still describes the earlier target while a move waits, so it must not be
    // reported as the current one.
    if (moves_.Holds(id)) {
        s.target = NavTargetState::Pending;
        return s;
    }
    switch (static_cast<int>(r[kTargetState])) {
        case kTargetNone: s.target = NavTargetState::None; break;
        case kTargetFailed: s.target = NavTargetState::Failed; break;
        case kTargetValid: s.target = NavTargetState::Valid; break;
        case kTargetVelocity: s.target = NavTargetState::Velocity; break;
        // Detour's remaining target states are stages of a request still being worked on.
        default: s.target = NavTargetState::Pending; break;
    }
    // A goal moved by 0.5 gives 0.25, well over the squared slack of 0.0001, so the path is
    // partial.
    if (s.target == NavTargetState::Valid)
        s.partial = (Vec(r + kTargetPos) - slot.requested).SqrMagnitude() > kPartialSlack * kPartialSlack;
    return s;
}

int WebNavBackend::Neighbours(AgentId id, AgentId* ids, int max) const {
    if (!Valid(id)) return 0;
    // A resting agent is given a neighbour range of 0, so its read-back is no use here and the
    // grid is asked instead.
    if (slots_[static_cast<size_t>(id)].params.resting) return RestingNeighbours(id, ids, max);
    const float* r = slots_[static_cast<size_t>(id)].raw.data();
    const int n = std::min(static_cast<int>(r[kNeighbourCount]), max);
    for (int i = 0; i < n; ++i) ids[i] = static_cast<int>(r[kNeighbours + i]);
    return n;
}

// The grid of where the last step left the agents, filled when first needed after it.
void WebNavBackend::FillGrid() const {
    grid_.Begin(maxRadius_ * 3);
    for (int i = 0; i < capacity_; ++i) {
        const Slot& s = slots_[static_cast<size_t>(i)];
        if (s.active) grid_.Add(i, s.raw[kPos], s.raw[kPos + 2]);
    }
    grid_.Finish();
    gridStale_ = false;
}

// The agents within touching reach of a resting one, nearest first, from the last step's grid.
int WebNavBackend::RestingNeighbours(AgentId id, AgentId* ids, int max) const {
    if (gridStale_) FillGrid();
    const Slot& self = slots_[static_cast<size_t>(id)];
    const float range = NeighbourRange(self.params, largestRadius_);
    const Vector3 at = Vec(self.raw.data() + kPos);
    // Agents moved a little since the grid was filled.
    const float look = range + kGridSlack;
    int found[TouchingAgents::kMaxCandidates];
    // The query covers a square widened by the slack; TouchingAgents then gets the current
    // positions and the exact range.
    const int n = grid_.Query(at.x - look, at.z - look, at.x + look, at.z + look, found, TouchingAgents::kMaxCandidates);
    TouchingAgents near(at, range, std::max(self.params.height, 0.01f));
    // The agent itself is left out, and so are agents removed since the grid was filled.
    for (int i = 0; i < n; ++i)
        if (found[i] != id && Valid(found[i])) near.Consider(found[i], Vec(slots_[static_cast<size_t>(found[i])].raw.data() + kPos));
    return near.Write(ids, max);
}

float WebNavBackend::PathDistance(AgentId id, bool& exact) const {
    exact = false;
    if (!Valid(id)) return 0;
    const float* r = slots_[static_cast<size_t>(id)].raw.data();
    Vector3 from = Vec(r + kPos);
    const int corners = std::min(static_cast<int>(r[kCornerCount]), kMaxCorners);
    float total = 0;
    for (int i = 0; i < corners; ++i) {
        Vector3 corner = Vec(r + kCorners + i * 3);
        // Adds up the legs from corner to corner. With corners 3 and 7 ahead on a line, the
        // distance is 7 if the last is the path's end.
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    // No corner left means the agent stands on its goal.
    exact = corners == 0 || (static_cast<int>(r[kLastCornerFlags]) & kStraightPathEnd) != 0;
    // The known corners stop short of the goal, so a straight line stands in for the rest. The
    // total may then be too small, which exact = false tells the caller.
    if (!exact) total += Vector3::Distance(from, Vec(r + kTargetPos));
    return total;
}

NavStatus WebNavBackend::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
    // Cleared first, so a failed search leaves no corners of an earlier path behind.
    corners.clear();
    if (!hasMesh_) return NavStatus::NoNavMesh;
    float verts[kPathCorners * 3];
    int count = 0;
    const auto status =
        static_cast<NavStatus>(bulwark_nav_path(&from.x, &to.x, kPathSnap, kPathPolys, kPathCorners, verts, &count));
    // A partial path still delivers its corners, and its status tells the caller that it ends
    // short of the target.
    if (status != NavStatus::Ok && status != NavStatus::PartialResult) return status;
    for (int i = 0; i < std::min(count, kPathCorners); ++i) corners.push_back(Vec(&verts[i * 3]));
    return status;
}

std::unique_ptr<NavBackend> MakeNavBackend() { return std::make_unique<WebNavBackend>(); }

}  // namespace bulwark
