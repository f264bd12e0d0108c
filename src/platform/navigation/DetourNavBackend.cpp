/*
 * Runs a Detour crowd and path queries on a baked navmesh. Bake has to succeed first: it builds
 * the mesh, then the query and the crowd that point into it. An agent's id is its crowd slot, and
 * the same number indexes requested_, params_, halts_ and moves_, so these grow together with the
 * crowd. A move request is snapped to the mesh and waits in moves_ until Update passes it on.
 * Update then halts resting agents that have stopped, steps the crowd and wakes the halted ones
 * that walkers press into.
 */
#include "platform/navigation/DetourNavBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/navigation/DetourResult.h"
#include "platform/navigation/TouchingAgents.h"

namespace bulwark {

namespace {

// AddAgent doubles this through Grow when the slots run out: 128, 256, 512 and so on.
constexpr int kInitialCapacity = 128;
constexpr int kQueryNodes = 2048;
constexpr float kPartialSlack = 0.01f;  // the crowd moved the goal further than this: the path is partial
constexpr float kGridSlack = 0.2f;  // more than an agent moves in a step

// A longer corridor is cut to its first 256 polygons; its last one is then not the goal's, so
// FindPath reports a partial result.
constexpr int kPathPolys = 256;
constexpr int kPathCorners = 32;
constexpr float kPathSnap[3] = {2, 4, 2};  // how far off the mesh a path end may lie

// Relies on x, y and z lying one after the other as floats. The pointer is good only while the
// vector lives.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

struct AvoidanceLevel {
    unsigned char divs, rings, depth;
};
// The four levels of the Detour demo: more samples steer better and cost more.
constexpr AvoidanceLevel kLevels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// A crowd slot's state, kept while the crowd is rebuilt bigger.
struct SavedAgent {
    bool active = false;
    dtCrowdAgentParams params{};
    // For an agent steered by velocity, Detour keeps the wanted velocity in targetPos, so this one
    // field saves both kinds of target.
    float npos[3]{}, vel[3]{}, targetPos[3]{};
    unsigned char targetState = DT_CROWDAGENT_TARGET_NONE;
    dtPolyRef targetRef = 0;
};

}  // namespace

// A halted agent is off-mesh without an off-mesh move: every pass of the crowd's step skips it,
// while every active agent stays in its grid.
struct DetourNavBackend::HaltsAdapter {
    DetourNavBackend& b;

    const dtCrowdAgent& Agent(int slot) const { return *b.crowd_->getAgent(slot); }
    bool Valid(int slot) const { return b.Valid(slot); }
    bool Resting(int slot) const { return b.params_[static_cast<size_t>(slot)].resting; }
    bool Walking(int slot) const { return Agent(slot).state == DT_CROWDAGENT_STATE_WALKING; }
    float SpeedSq(int slot) const { return dtVlenSqr(Agent(slot).vel); }
    float Radius(int slot) const { return Agent(slot).params.radius; }
    int NeighbourCount(int slot) const { return Agent(slot).nneis; }
    int Neighbour(int slot, int j) const { return Agent(slot).neis[j].idx; }
    float FlatDistanceSq(int a, int c) const { return dtVdist2DSqr(Agent(a).npos, Agent(c).npos); }
    void Halt(int slot) {
        dtCrowdAgent* ag = b.crowd_->getEditableAgent(slot);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        // The step does not refresh the neighbours of an off-mesh agent, so an old list would
        // otherwise stay.
        ag->nneis = 0;
        // Wake may have widened the range; this returns it to the zero that FillAgentParams gives
        // resting agents.
        ag->params.collisionQueryRange = 0;
        ag->state = DT_CROWDAGENT_STATE_OFFMESH;
    }
    // The agent still counts as resting but gets a walking agent's range. Detour pushes an agent
    // away only from neighbours in its own list, so with a range of zero the walker could not
    // shove it. Settle halts it again once its shoved steps run out and it is still.
    void Wake(int slot) {
        dtCrowdAgent* ag = b.crowd_->getEditableAgent(slot);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        ag->params.collisionQueryRange = NeighbourRange(b.params_[static_cast<size_t>(slot)], b.largestRadius_);
    }
};

// Detour's allocator made the query and the crowd, so its own free functions must take them back;
// the filter came from new.
void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void DetourCrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void DetourFilterDeleter::operator()(dtQueryFilter* filter) const { delete filter; }

// The filter does not depend on a mesh. Clear leaves it alone, and a later Bake uses it again.
DetourNavBackend::DetourNavBackend() : filter_(new dtQueryFilter()) {}

DetourNavBackend::~DetourNavBackend() { Clear(); }

void DetourNavBackend::Clear() {
    // The crowd and the query point into the mesh: they go first.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    capacity_ = 0;
    requested_.clear();
    params_.clear();
    halts_.Clear();
    moves_.Clear();
    // Remembered snaps hold polygon references of the mesh just freed, which mean nothing in the
    // next one. The same goes for the requests in moves_.
    snapped_.Clear();
}

NavStatus DetourNavBackend::Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings,
                                 std::string& error) {
    // The build runs before Clear, so a failed build leaves the old mesh and its agents in place.
    // A failure further down, after Clear, leaves the backend empty.
    RecastNavMeshBuilder::Result built = RecastNavMeshBuilder::Build(geometry, settings);
    if (built.status != NavStatus::Ok) {
        error = built.error;
        return built.status;
    }
    Clear();
    mesh_ = std::move(built.mesh);
    // The crowd is made with this radius and sizes its proximity grid and its snapping box by it,
    // so zero or less falls back to 0.5.
    maxRadius_ = settings.agentRadius > 0 ? settings.agentRadius : 0.5f;
    largestRadius_ = maxRadius_;
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) || !MakeCrowd(kInitialCapacity)) {
        Clear();
        error = "cannot set up queries on the baked navmesh";
        return NavStatus::OutOfMemory;
    }
    return NavStatus::Ok;
}

bool DetourNavBackend::MakeCrowd(int capacity) {
    // The new crowd stays in a local pointer until its init succeeds; on failure the old crowd and
    // the per-slot arrays are untouched, which Grow relies on.
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxRadius_, mesh_.get())) return false;
    ConfigureAvoidance(*crowd);
    crowd_ = std::move(crowd);
    capacity_ = capacity;
    requested_.resize(static_cast<size_t>(capacity));
    params_.resize(static_cast<size_t>(capacity));
    // This forgets every halt, so Grow has to join its agents again. The resizes around it keep
    // existing entries, and requests waiting in moves_ survive a bigger crowd.
    halts_.Reset(static_cast<size_t>(capacity));
    moves_.Resize(static_cast<size_t>(capacity));
    return true;
}

void DetourNavBackend::ConfigureAvoidance(dtCrowd& crowd) {
    // Starts from the settings Detour put in slot 0 and changes only the bias and the sampling.
    // Slot 0 itself stays as it was; kLevels[2], with 7 divisions, 2 rings and depth 3, lands in
    // slot 3.
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    for (int level = 0; level < 4; ++level) {
        p.adaptiveDivs = kLevels[level].divs;
        p.adaptiveRings = kLevels[level].rings;
        p.adaptiveDepth = kLevels[level].depth;
        crowd.setObstacleAvoidanceParams(level + 1, &p);  // slot = ObstacleAvoidanceType
    }
}

void DetourNavBackend::FillAgentParams(const NavAgentParams& params, dtCrowdAgentParams& out, float largestRadius) {
    // Zeroes the fields not set below too, such as the user data and the query filter index, where
    // zero picks the crowd's first filter.
    std::memset(&out, 0, sizeof(out));
    // Used only for the path optimization range, so that a tiny agent still gets a useful one:
    // radius 0.5 gives 15, while radius 0.02 counts as 0.1 and gives 3.
    const float reach = std::max(params.radius, 0.1f);
    out.radius = std::max(params.radius, 0.0f);
    out.height = std::max(params.height, 0.01f);
    out.maxAcceleration = std::max(params.maxAcceleration, 0.0f);
    out.maxSpeed = std::max(params.maxSpeed, 0.0f);
    // A resting agent is only an obstacle: it looks for nobody, so it neither gives way to the
    // crowd's push nor costs a neighbour search (Neighbours looks for it when asked).
    out.collisionQueryRange = params.resting ? 0.0f : NeighbourRange(params, largestRadius);
    out.pathOptimizationRange = reach * 30.0f;
    out.separationWeight = 2.0f;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (SteersAroundOthers(params)) out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    out.obstacleAvoidanceType = static_cast<unsigned char>(params.avoidance);
}

// The range test comes before getAgent, whose result is dereferenced at once. Slots are reused, so
// the id of a removed agent becomes valid again when a new agent takes its slot.
bool DetourNavBackend::Valid(AgentId id) const {
    return crowd_ && id >= 0 && id < capacity_ && crowd_->getAgent(id)->active;
}

std::optional<Vector3> DetourNavBackend::NearestPoint(const Vector3& p, const Vector3& halfExtents) const {
    if (!query_) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    dtStatus st = query_->findNearestPoly(Ptr(p), Ptr(halfExtents), filter_.get(), &ref, nearest);
    if (FromDetourStatus(st) != NavStatus::Ok || ref == 0) return std::nullopt;
    // Detour looks at every polygon whose bounds touch the box, so its answer can lie outside
    // the box; then no mesh is inside it.
    Vector3 found = Vec(nearest), d = found - p;
    // Allows for rounding when the nearest point lies right on the box's edge: with a half extent
    // of 2, an offset of 2.0005 passes and 2.01 does not.
    const float slack = 1e-3f;
    if (std::fabs(d.x) > halfExtents.x + slack || std::fabs(d.y) > halfExtents.y + slack ||
        std::fabs(d.z) > halfExtents.z + slack)
        return std::nullopt;
    return found;
}

NavBackend::AgentId DetourNavBackend::AddAgent(const Vector3& position, const NavAgentParams& params) {
    if (!crowd_) return kNoAgent;
    // Comes before FillAgentParams, so that the new agent's own range already counts its radius.
    NoteRadius(params.radius);
    dtCrowdAgentParams dp;
    FillAgentParams(params, dp, largestRadius_);
    // A position off the mesh still gets a slot, but in the invalid state, which State reports
    // through onNavMesh. A negative id means that every slot is taken.
    int id = crowd_->addAgent(Ptr(position), &dp);
    if (id < 0 && Grow()) id = crowd_->addAgent(Ptr(position), &dp);
    if (id >= 0) {
        requested_[static_cast<size_t>(id)] = position;
        params_[static_cast<size_t>(id)] = params;
        halts_.Joined(id, params.resting);
    }
    return id;
}

// A bigger agent than any so far: resting agents look farther, so that they still see it.
void DetourNavBackend::NoteRadius(float radius) {
    // Written as a negation so that a NaN radius also returns here instead of becoming the
    // largest. The value is not lowered when a big agent leaves; the next successful build sets it
    // afresh.
    if (!(radius > largestRadius_)) return;
    largestRadius_ = radius;
    for (int i = 0; i < capacity_; ++i)
        if (crowd_->getAgent(i)->active && params_[static_cast<size_t>(i)].resting) ApplyParams(i, params_[static_cast<size_t>(i)]);
}

// Rebuilds the crowd with twice the slots. Slots are taken in order, so re-adding in slot order
// (with placeholders for the free ones) keeps every id.
bool DetourNavBackend::Grow() {
    // MakeCrowd destroys the old crowd, so whatever must outlive it is copied out first.
    std::vector<SavedAgent> saved(static_cast<size_t>(capacity_));
    for (int i = 0; i < capacity_; ++i) {
        const dtCrowdAgent* ag = crowd_->getAgent(i);
        SavedAgent& s = saved[static_cast<size_t>(i)];
        s.active = ag->active;
        if (!s.active) continue;
        s.params = ag->params;
        dtVcopy(s.npos, ag->npos);
        dtVcopy(s.vel, ag->vel);
        dtVcopy(s.targetPos, ag->targetPos);
        s.targetState = ag->targetState;
        s.targetRef = ag->targetRef;
    }
    std::vector<Vector3> requested = requested_;
    std::vector<NavAgentParams> params = params_;
    if (!MakeCrowd(capacity_ * 2)) return false;
    dtCrowdAgentParams placeholder;
    FillAgentParams(NavAgentParams{}, placeholder);
    for (const SavedAgent& s : saved) {
        // With slots 0 and 2 active and 1 free, skipping the free one would bring agent 2 back as
        // 1 and break the id its owner holds.
        int id = crowd_->addAgent(s.npos, s.active ? &s.params : &placeholder);
        if (!s.active) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(id);
        // addAgent starts an agent at a standstill; without its old velocity a moving crowd would
        // stop dead whenever it grew.
        dtVcopy(ag->vel, s.vel);
        if (s.targetState == DT_CROWDAGENT_TARGET_VELOCITY) crowd_->requestMoveVelocity(id, s.targetPos);
        else if (s.targetState != DT_CROWDAGENT_TARGET_NONE && s.targetState != DT_CROWDAGENT_TARGET_FAILED)
            crowd_->requestMoveTarget(id, s.targetRef, s.targetPos);
    }
    // Placeholders go only after every agent is back, because a slot freed earlier would be taken
    // by the next addAgent.
    for (size_t i = 0; i < saved.size(); ++i)
        if (!saved[i].active) crowd_->removeAgent(static_cast<int>(i));
    std::copy(requested.begin(), requested.end(), requested_.begin());
    std::copy(params.begin(), params.end(), params_.begin());
    // Every agent of the new crowd walks; the resting ones settle again.
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i].active) halts_.Joined(static_cast<int>(i), params_[i].resting);
    return true;
}

void DetourNavBackend::RemoveAgent(AgentId id) {
    if (!Valid(id)) return;
    // Settings that waited with the request are ignored here, unlike in DropMove, since the agent
    // is leaving anyway.
    moves_.Drop(id);
    crowd_->removeAgent(id);
    halts_.Left(id);
    params_[static_cast<size_t>(id)] = NavAgentParams{};
}

void DetourNavBackend::SetAgentParams(AgentId id, const NavAgentParams& params) {
    if (!Valid(id)) return;
    NoteRadius(params.radius);
    // While a request waits, the agent keeps its old settings in both the crowd and params_. A
    // second call before its turn replaces the first, so only the latest settings are applied.
    if (moves_.DeferParams(id, params)) return;
    ApplyParams(id, params);
}

void DetourNavBackend::ApplyParams(AgentId id, const NavAgentParams& params) {
    dtCrowdAgentParams dp;
    FillAgentParams(params, dp, largestRadius_);
    // Read before updateAgentParameters overwrites it, for the comparison at the end.
    const float range = crowd_->getAgent(id)->params.collisionQueryRange;
    crowd_->updateAgentParameters(id, &dp);
    const bool wasResting = params_[static_cast<size_t>(id)].resting;
    params_[static_cast<size_t>(id)] = params;
    // Changed only clears the flag; the agent must also leave the off-mesh state here, or the step
    // would go on skipping it. Its walls are gathered anew because MoveBy can shift a halted
    // agent.
    if (halts_.Changed(id, wasResting, params.resting)) {
        dtCrowdAgent* ag = crowd_->getEditableAgent(id);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        ag->boundary.reset();
    }
    // The walls it knows were gathered within the old range; a wider look gathers them again.
    if (dp.collisionQueryRange > range) crowd_->getEditableAgent(id)->boundary.reset();
}

bool DetourNavBackend::SnapTarget(const Vector3& target, CrowdMoveQueue::Move& move, NavStatus& status) {
    // Agents sent to the same point share one search. Failures are remembered as well, so a target
    // off the mesh does not cost a new search for each agent.
    if (const Snapped* known = snapped_.Find(target)) {
        move = known->move;
        status = known->status;
        return status == NavStatus::Ok;
    }
    dtPolyRef ref = 0;
    // Zeroed because Detour may leave it unwritten when it finds no polygon, and it is copied into
    // the move either way.
    float nearest[3]{};
    status = FromDetourStatus(
        query_->findNearestPoly(Ptr(target), crowd_->getQueryHalfExtents(), filter_.get(), &ref, nearest));
    if (status == NavStatus::Ok && ref == 0) status = NavStatus::NotOnNavMesh;
    move = {ref, Vec(nearest)};
    snapped_.Remember(target, {move, status});
    return status == NavStatus::Ok;
}

NavStatus DetourNavBackend::RequestMove(AgentId id, const Vector3& target) {
    if (!Valid(id)) return NavStatus::InvalidParam;
    CrowdMoveQueue::Move move;
    NavStatus status;
    // A target that cannot be snapped leaves any earlier request and the current movement as they
    // were.
    if (!SnapTarget(target, move, status)) return status;
    moves_.Hold(id, move);
    // Stores the snapped point, not the raw target. State measures the crowd's goal against it, so
    // a target slightly off the mesh does not count as partial by itself.
    requested_[static_cast<size_t>(id)] = move.point;
    return NavStatus::Ok;
}

void DetourNavBackend::DropMove(AgentId id) {
    // The settings no longer have a request to wait for, so they apply now. The pointer leads into
    // moves_, which ApplyParams does not touch.
    if (const NavAgentParams* waited = moves_.Drop(id)) ApplyParams(id, *waited);
}

void DetourNavBackend::RequestVelocity(AgentId id, const Vector3& velocity) {
    if (!Valid(id)) return;
    // Comes first, or a request still in line would later replace this velocity.
    DropMove(id);
    crowd_->requestMoveVelocity(id, Ptr(velocity));
}

void DetourNavBackend::ResetMove(AgentId id) {
    if (!Valid(id)) return;
    DropMove(id);
    crowd_->resetMoveTarget(id);
}

NavStatus DetourNavBackend::Warp(AgentId id, const Vector3& position) {
    if (!Valid(id)) return NavStatus::InvalidParam;
    dtPolyRef ref = 0;
    float nearest[3];
    // Snaps before changing anything, so a failed warp leaves the agent where it was, still moving
    // and with its request in line.
    dtStatus st = query_->findNearestPoly(Ptr(position), crowd_->getQueryHalfExtents(), filter_.get(), &ref, nearest);
    if (FromDetourStatus(st) != NavStatus::Ok) return FromDetourStatus(st);
    if (ref == 0) return NavStatus::NotOnNavMesh;
    DropMove(id);
    crowd_->resetMoveTarget(id);
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    // The agent is re-seated in its slot, which keeps its id. The corridor, walls, neighbours,
    // corners and velocities all describe the old place, and any left over would steer it from
    // there.
    ag->corridor.reset(ref, nearest);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVcopy(ag->npos, nearest);
    // Also brings back an agent that was halted or had been off the mesh; Warped then lets a
    // halted one settle again.
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    halts_.Warped(id);
    return NavStatus::Ok;
}

Vector3 DetourNavBackend::MoveBy(AgentId id, const Vector3& offset) {
    if (!Valid(id)) return {};
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    if (ag->state == DT_CROWDAGENT_STATE_WALKING || halts_.Halted(id)) {
        Vector3 goal = Vec(ag->npos) + offset;
        // The corridor slides the agent along the mesh and stops it at walls, so the position
        // returned can fall short of the offset. Halted agents are let in although their state is
        // off-mesh; an agent with no place on the mesh is not moved.
        if (ag->corridor.movePosition(Ptr(goal), query_.get(), filter_.get())) dtVcopy(ag->npos, ag->corridor.getPos());
    }
    return Vec(ag->npos);
}

void DetourNavBackend::Update(float dt) {
    if (!crowd_ || dt <= 0) return;
    // The budget follows the number of slots, not of agents: 128 slots hand on 8 requests per
    // step, 512 hand on 32.
    moves_.Release(CrowdMoveQueue::Budget(capacity_), [&](int id, const CrowdMoveQueue::Move& m, const NavAgentParams* params) {
        if (params) ApplyParams(id, *params);
        crowd_->requestMoveTarget(id, static_cast<dtPolyRef>(m.poly), Ptr(m.point));
    });
    const auto start = std::chrono::steady_clock::now();
    HaltsAdapter crowd{*this};
    // Runs before the step, so that agents halting now already cost it nothing.
    halts_.Settle(crowd);
    crowd_->update(dt, nullptr);
    // The grid holds the agents that were active during the step, by their rank among them.
    gridSlots_.clear();
    // Detour's grid stores an agent's rank among the active ones, not its slot: with slots 0, 2
    // and 5 active, rank 1 means slot 2. RestingNeighbours uses this list to translate back.
    for (int i = 0; i < capacity_; ++i)
        if (crowd_->getAgent(i)->active) gridSlots_.push_back(i);
    // Reads the neighbour lists the step has just made; an agent woken here takes part from the
    // next step on.
    for (const int i : gridSlots_) halts_.Press(crowd, i);
    crowdStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

NavAgentState DetourNavBackend::State(AgentId id) const {
    NavAgentState s;
    if (!Valid(id)) return s;
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    s.position = Vec(ag->npos);
    s.velocity = Vec(ag->vel);
    s.desiredVelocity = Vec(ag->dvel);
    s.onNavMesh = ag->state != DT_CROWDAGENT_STATE_INVALID;
    // The crowd may still be following an older target, whose state would mislead a caller waiting
    // for the new one.
    if (moves_.Holds(id)) {
        s.target = NavTargetState::Pending;
        return s;
    }
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_NONE: s.target = NavTargetState::None; break;
        case DT_CROWDAGENT_TARGET_FAILED: s.target = NavTargetState::Failed; break;
        case DT_CROWDAGENT_TARGET_VALID: s.target = NavTargetState::Valid; break;
        case DT_CROWDAGENT_TARGET_VELOCITY: s.target = NavTargetState::Velocity; break;
        default: s.target = NavTargetState::Pending; break;
    }
    if (s.target == NavTargetState::Valid) {
        Vector3 goal = Vec(ag->targetPos);
        // Detour moves the goal to the nearest point it can reach when the path falls short. A
        // shift of 0.02 gives 0.0004 squared, above the limit of 0.0001, and counts as partial.
        s.partial = ag->partial || (goal - requested_[static_cast<size_t>(id)]).SqrMagnitude() > kPartialSlack * kPartialSlack;
    }
    return s;
}

Vector3 DetourNavBackend::Position(AgentId id) const { return Valid(id) ? Vec(crowd_->getAgent(id)->npos) : Vector3{}; }

int DetourNavBackend::Neighbours(AgentId id, AgentId* ids, int max) const {
    if (!Valid(id)) return 0;
    // A resting agent's own list is normally empty because its range is zero, so the grid is
    // searched instead.
    if (params_[static_cast<size_t>(id)].resting) return RestingNeighbours(id, ids, max);
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    const int n = std::min(ag->nneis, max);
    for (int i = 0; i < n; ++i) ids[i] = ag->neis[i].idx;
    return n;
}

// The agents within touching reach of a resting one, nearest first, from the last step's grid.
int DetourNavBackend::RestingNeighbours(AgentId id, AgentId* ids, int max) const {
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    const float range = NeighbourRange(params_[static_cast<size_t>(id)], largestRadius_);
    // Agents moved a little since the grid was filled.
    const float look = range + kGridSlack;
    unsigned short found[TouchingAgents::kMaxCandidates];
    // The box only gathers candidates: a range of 1 searches a square 2.4 across. TouchingAgents
    // then gets each agent's present position together with the real range.
    const int n = crowd_->getGrid()->queryItems(ag->npos[0] - look, ag->npos[2] - look, ag->npos[0] + look,
                                                ag->npos[2] + look, found, TouchingAgents::kMaxCandidates);
    TouchingAgents near(Vec(ag->npos), range, ag->params.height);
    for (int i = 0; i < n; ++i) {
        if (found[i] >= gridSlots_.size()) continue;
        const int other = gridSlots_[found[i]];
        // An agent can have been removed since the step that filled the grid.
        if (other != id && Valid(other)) near.Consider(other, Vec(crowd_->getAgent(other)->npos));
    }
    return near.Write(ids, max);
}

float DetourNavBackend::PathDistance(AgentId id, bool& exact) const {
    // An invalid id thus gives a distance of 0 that is marked as not exact.
    exact = false;
    if (!Valid(id)) return 0;
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    Vector3 from = Vec(ag->npos);
    float total = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 corner = Vec(&ag->cornerVerts[i * 3]);
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    // No corner left means the agent stands on its goal.
    exact = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    // The crowd knows only the next few corners, so the rest counts as a straight line. With
    // corners 3 and then 4 apart and the goal 10 beyond, the result is 17, and the real way can be
    // longer.
    if (!exact) total += Vector3::Distance(from, Vec(ag->targetPos));
    return total;
}

NavStatus DetourNavBackend::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
    // Emptied first, so every failure below returns with no corners.
    corners.clear();
    if (!query_) return NavStatus::NoNavMesh;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query_->findNearestPoly(Ptr(from), kPathSnap, filter_.get(), &startRef, start)) || !startRef ||
        dtStatusFailed(query_->findNearestPoly(Ptr(to), kPathSnap, filter_.get(), &endRef, end)) || !endRef)
        return NavStatus::NotOnNavMesh;
    dtPolyRef polys[kPathPolys];
    int polyCount = 0;
    dtStatus st = query_->findPath(startRef, endRef, start, end, filter_.get(), polys, &polyCount, kPathPolys);
    if (dtStatusFailed(st)) return FromDetourStatus(st);
    if (polyCount == 0) return NavStatus::Failed;
    // The last polygon differs from the goal's when the goal cannot be reached or the search or
    // buffer ran out.
    const bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // A partial walk ends at the point of its last polygon nearest the goal.
    if (partial) query_->closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);
    float verts[kPathCorners * 3];
    int count = 0;
    // Pulls the polygon corridor tight into corners, the first being the snapped start. A partial
    // path fills the list too, so callers must look at the status to tell.
    st = query_->findStraightPath(start, end, polys, polyCount, verts, nullptr, nullptr, &count, kPathCorners);
    if (dtStatusFailed(st)) return FromDetourStatus(st);
    for (int i = 0; i < count; ++i) corners.push_back(Vec(&verts[i * 3]));
    return partial ? NavStatus::PartialResult : NavStatus::Ok;
}

std::unique_ptr<NavBackend> MakeNavBackend() { return std::make_unique<DetourNavBackend>(); }

}  // namespace bulwark
