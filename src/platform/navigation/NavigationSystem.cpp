/*
 * Owns the navigation backend and the list of enabled agents, and keeps the two in step with the
 * current mesh. Bakes are lazy: a surface leaves a request, and EnsureNavMesh runs it before a
 * frame step or query uses the mesh. Each frame passes agent changes to the backend, steps the
 * crowd, then lets the agents read their results. A successful bake voids the agents' ids and the
 * remembered destinations, so agents are placed again and their walks requested anew.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SystemPriority.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace bulwark {

namespace {
// The search reach grows fourfold from the first value to the last: 1, 4, 16, 64, so at most four
// queries.
constexpr float kFirstDestinationReach = 1.0f;
constexpr float kLastDestinationReach = 64.0f;
constexpr size_t kPrefetchAhead = 4;

// Two steps ahead the agent itself, one step ahead its transform (reached through the agent,
// which has arrived by then).
void Prefetch(const std::vector<NavMeshAgent*>& agents, size_t i) {
    // At i = 0 this asks for agent 8 and for the transform of agent 4, whose own memory was asked
    // for four turns earlier. The bounds checks keep both reads inside the list.
    if (i + 2 * kPrefetchAhead < agents.size()) __builtin_prefetch(agents[i + 2 * kPrefetchAhead]);
    if (i + kPrefetchAhead < agents.size()) __builtin_prefetch(&agents[i + kPrefetchAhead]->GetTransform());
}
}  // namespace

NavigationSystem::NavigationSystem(Engine&) : backend_(MakeNavBackend()) {}

// Agents may outlive the system; with system_ null, their OnDisable skips Unregister.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->id_ = NavBackend::kNoAgent;
        a->slot_ = SIZE_MAX;
    }
}

int NavigationSystem::Priority() const { return SystemPriority::Navigation; }

void NavigationSystem::FrameUpdate(float dt) {
    // EnsureNavMesh is tested first, so a waiting bake runs even with no agents or a zero time
    // step.
    if (!EnsureNavMesh() || agents_.empty() || dt <= 0) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        Prefetch(agents_, i);
        NavMeshAgent* a = agents_[i];
        if (a->IsOnNavMesh()) a->BeforeStep(*backend_);
    }
    backend_->Update(dt);
    // The id table is filled for all agents before the first AfterStep, because an agent checking
    // its queue may ask for a neighbour later in the list. It is emptied after the loop so no
    // agent pointer stays in it between frames.
    byId_.clear();
    for (NavMeshAgent* a : agents_) {
        if (!a->IsOnNavMesh()) continue;
        const size_t id = static_cast<size_t>(a->id_);
        if (id >= byId_.size()) byId_.resize(id + 1, nullptr);
        byId_[id] = a;
    }
    const size_t count = agents_.size();
    for (size_t i = 0; i < count; ++i) {
        // Agents and their objects lie all over the heap: ask for ones a few places on.
        Prefetch(agents_, i);
        NavMeshAgent* a = agents_[i];
        if (a->IsOnNavMesh()) a->AfterStep(*backend_, dt);
    }
    byId_.clear();
}

NavMeshAgent* NavigationSystem::AgentWithId(NavBackend::AgentId id) const {
    if (id < 0 || static_cast<size_t>(id) >= byId_.size()) return nullptr;
    NavMeshAgent* a = byId_[static_cast<size_t>(id)];
    return a && a->id_ == id ? a : nullptr;
}

void NavigationSystem::OnSceneUnloading(Scene&) {
    // The mesh belongs to the scene; agents that outlive it wait for the next one.
    DropAgentsFromCrowd();
    backend_->Clear();
    found_.Clear();
    pendingSurface_ = nullptr;
    pendingLife_ = {};
}

void NavigationSystem::DropAgentsFromCrowd() {
    for (NavMeshAgent* a : agents_) a->id_ = NavBackend::kNoAgent;
}

NavStatus NavigationSystem::Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings) {
    std::string error;
    // The backend drops its agents only once the new mesh is built.
    NavStatus status = backend_->Bake(geometry, settings, error);
    if (status != NavStatus::Ok) {
        lastError_ = error;
        Log::Error("Navmesh bake failed (" + std::string(NavStatusName(status)) + "): " + error);
        return status;
    }
    lastError_.clear();
    settings_ = settings;
    // Remembered points belong to the old mesh. The ids must be reset before PlaceAll, which skips
    // agents that still have one.
    found_.Clear();
    DropAgentsFromCrowd();
    PlaceAll();
    return NavStatus::Ok;
}

// An agent that finds no mesh nearby keeps its destination, so a later bake can resume the walk;
// one that is placed but whose destination finds no mesh point loses it.
void NavigationSystem::PlaceAll() {
    for (NavMeshAgent* a : agents_) {
        if (a->IsOnNavMesh() || !a->Place(*backend_) || !a->hasDestination_) continue;
        if (auto p = FindDestination(a->destination_, a->height)) {
            a->destination_ = *p;
            a->arrived_ = false;
            if (!a->stopped_) a->RequestPath(*backend_);
        } else {
            a->hasDestination_ = false;
        }
    }
}

void NavigationSystem::RequestBake(NavMeshSurface& surface) {
    // The life token is checked before the old pointer is followed, since that surface may be
    // gone. The latest request wins.
    if (pendingSurface_ && pendingSurface_ != &surface && pendingLife_.IsAlive())
        Log::Warning("Two navmesh surfaces asked for a bake; '" + surface.GetGameObject().Path() +
                     "' replaces '" + pendingSurface_->GetGameObject().Path() + "'");
    pendingSurface_ = &surface;
    pendingLife_ = surface.Life();
}

void NavigationSystem::CancelBake(const NavMeshSurface& surface) {
    if (pendingSurface_ != &surface) return;
    pendingSurface_ = nullptr;
    pendingLife_ = {};
}

bool NavigationSystem::EnsureNavMesh() {
    if (pendingSurface_) {
        NavMeshSurface* surface = pendingSurface_;
        bool alive = pendingLife_.IsAlive();
        // Cleared before baking, so nested calls find nothing waiting and a failed bake is not
        // repeated until asked for again.
        pendingSurface_ = nullptr;
        pendingLife_ = {};
        if (alive) surface->BuildNavMesh();
    }
    return backend_->HasNavMesh();
}

std::optional<Vector3> NavigationSystem::SamplePosition(const Vector3& p, float maxDistance) {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!EnsureNavMesh() || !(maxDistance >= 0)) return std::nullopt;
    auto found = backend_->NearestPoint(p, {maxDistance, maxDistance, maxDistance});
    // The query area is a box, so its corners lie beyond the limit: with a limit of 2, a point 2
    // away in both x and z is about 2.83 away and is refused.
    if (!found || Vector3::Distance(*found, p) > maxDistance) return std::nullopt;
    return found;
}

std::optional<Vector3> NavigationSystem::FindDestination(const Vector3& target, float agentHeight) {
    if (!EnsureNavMesh()) return std::nullopt;
    // Misses are remembered too: a non-null pointer to an empty optional means the search already
    // failed. Height is part of the key because it shapes the search box.
    if (const std::optional<Vector3>* known = found_.Find({target, agentHeight})) return *known;
    std::optional<Vector3> point;
    for (float reach = kFirstDestinationReach; reach <= kLastDestinationReach && !point; reach *= 4.0f) {
        // For height 2 the vertical extents run 2, 2, 8, 32 as the reach widens.
        Vector3 extents{reach, std::max(agentHeight, reach * 0.5f), reach};
        point = backend_->NearestPoint(target, extents);
    }
    found_.Remember({target, agentHeight}, point);
    return point;
}

NavStatus NavigationSystem::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    corners.clear();
    if (!EnsureNavMesh()) return NavStatus::NoNavMesh;
    return backend_->FindPath(from, to, corners);
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    agent.slot_ = agents_.size();
    agents_.push_back(&agent);
    // Tests HasNavMesh rather than EnsureNavMesh, so enabling an agent does not set off a waiting
    // bake; PlaceAll picks the agent up afterwards.
    if (backend_->HasNavMesh()) agent.Place(*backend_);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    if (agent.slot_ >= agents_.size() || agents_[agent.slot_] != &agent) return;
    agent.LeaveCrowd(*backend_);
    size_t slot = agent.slot_;
    // The last agent fills the gap, so removal takes constant time but list order changes. If the
    // agent is itself last, it is briefly given its own slot again, which is why its slot is reset
    // at the end.
    agents_[slot] = agents_.back();
    agents_[slot]->slot_ = slot;
    agents_.pop_back();
    agent.slot_ = SIZE_MAX;
}

}  // namespace bulwark
