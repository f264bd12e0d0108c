#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"

namespace bulwark {

namespace {
constexpr float kNoLimit = std::numeric_limits<float>::infinity();
constexpr float kArriveEpsilon = 0.05f;   // "at the destination" when the stopping distance is 0
constexpr float kResumeSlack = 0.1f;      // pushed this much past where it stopped: walk again
constexpr float kMinBrakeSpeed = 0.1f;    // braking never stalls short of the stopping distance
constexpr float kTurnMinSpeedSq = 0.01f;  // slower than 0.1 u/s the heading is noise
constexpr float kMovedSq = 1e-10f;
constexpr float kPlacementReach = 2.0f;
// Queueing behind agents stopped for the same destination: they touch when no farther apart
// than their radii and this; a queued agent walks on once they are farther than the release.
constexpr float kQueueContact = 0.1f;
constexpr float kQueueRelease = 0.3f;
constexpr float kSameDestinationSq = 0.25f * 0.25f;
constexpr int kMaxNeighbours = 8;
// A destination asked for this close to the one being walked to keeps the path.
constexpr float kReplanDistance = 0.25f;

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void NavMeshAgent::Reflect(FieldSet& f) {
    f.Field("speed", speed, FieldRange::AtLeast(0));
    f.Field("angularSpeed", angularSpeed, FieldRange::AtLeast(0));
    f.Field("acceleration", acceleration, FieldRange::AtLeast(0));
    f.Field("stoppingDistance", stoppingDistance, FieldRange::AtLeast(0));
    f.Field("radius", radius, FieldRange::AtLeast(0));
    f.Field("height", height, FieldRange::AtLeast(0));
    f.Field("autoBraking", autoBraking);
    f.Field("updateRotation", updateRotation);
    f.Enum("obstacleAvoidanceType", obstacleAvoidanceType, {"None", "Low", "Medium", "Good", "High"});
}

void NavMeshAgent::OnEnable() {
    hasDestination_ = false;
    arrived_ = false;
    stopped_ = false;
    brakeSpeed_ = kNoLimit;
    system_ = &GetScene().GetEngine().System<NavigationSystem>();
    system_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
    hasDestination_ = false;
    arrived_ = false;
}

NavAgentParams NavMeshAgent::WantedParams() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.maxSpeed = std::min(speed, brakeSpeed_);
    p.maxAcceleration = acceleration;
    p.avoidance = obstacleAvoidanceType;
    p.resting = arrived_ || stopped_;
    return p;
}

Vector3 NavMeshAgent::PlacementExtents() const {
    float reach = std::max(radius * 2.0f, kPlacementReach);
    return {reach, std::max(height, 0.5f), reach};
}

bool NavMeshAgent::Place(NavBackend& backend) {
    auto nearest = backend.NearestPoint(GetTransform().Position(), PlacementExtents());
    if (nearest) {
        brakeSpeed_ = kNoLimit;
        pushed_ = WantedParams();
        id_ = backend.AddAgent(*nearest, pushed_);
    }
    if (id_ == NavBackend::kNoAgent) {
        if (!warnedOffMesh_)
            Log::Warning("Navigation agent '" + GetGameObject().Path() + "' is not close enough to the navmesh");
        warnedOffMesh_ = true;
        return false;
    }
    warnedOffMesh_ = false;
    WritePosition(*nearest);
    return true;
}

void NavMeshAgent::LeaveCrowd(NavBackend& backend) {
    if (id_ != NavBackend::kNoAgent) backend.RemoveAgent(id_);
    id_ = NavBackend::kNoAgent;
}

void NavMeshAgent::WritePosition(const Vector3& p) {
    Transform& t = GetTransform();
    t.SetPosition(p);
    written_ = t.Position();
}

void NavMeshAgent::RequestPath(NavBackend& backend) {
    if (backend.RequestMove(id_, destination_) != NavStatus::Ok) hasDestination_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!IsActiveAndEnabled() || !system_) return false;
    system_->EnsureNavMesh();
    if (!IsOnNavMesh()) return false;
    // Asked again for (about) the point it is already walking to or standing at: callers ask
    // every frame while the path is planned or while their target shakes, and a new request
    // would only restart the planning (and send a standing agent off again).
    if (hasDestination_ && !stopped_ && (target - asked_).SqrMagnitude() <= kReplanDistance * kReplanDistance) {
        if (arrived_) return true;
        NavTargetState t = system_->Backend().State(id_).target;
        if (t == NavTargetState::Pending || t == NavTargetState::Valid) return true;
    }
    auto point = system_->FindDestination(target, height);
    if (!point) return false;
    asked_ = target;
    destination_ = *point;
    hasDestination_ = true;
    arrived_ = false;
    brakeSpeed_ = kNoLimit;
    if (!stopped_) RequestPath(system_->Backend());
    return hasDestination_;
}

Vector3 NavMeshAgent::Destination() const { return hasDestination_ ? destination_ : GetTransform().Position(); }

bool NavMeshAgent::PathPending() const {
    if (!hasDestination_ || stopped_ || arrived_ || !IsOnNavMesh()) return false;
    return system_->Backend().State(id_).target == NavTargetState::Pending;
}

bool NavMeshAgent::HasPath() const {
    if (!hasDestination_ || !IsOnNavMesh()) return false;
    if (stopped_ || arrived_) return true;
    NavTargetState t = system_->Backend().State(id_).target;
    return t == NavTargetState::Valid || t == NavTargetState::Velocity;
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    if (!IsOnNavMesh()) return NavMeshPathStatus::PathInvalid;
    NavAgentState s = system_->Backend().State(id_);
    if (hasDestination_ && s.target == NavTargetState::Failed) return NavMeshPathStatus::PathInvalid;
    return s.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_ || !IsOnNavMesh()) return 0.0f;
    if (PathPending()) return kNoLimit;
    NavBackend& backend = system_->Backend();
    if (!arrived_ && !stopped_ && backend.State(id_).target == NavTargetState::Valid) {
        bool exact = false;
        return backend.PathDistance(id_, exact);
    }
    return Vector3::Distance(GetTransform().Position(), destination_);
}

Vector3 NavMeshAgent::Velocity() const {
    return IsOnNavMesh() ? system_->Backend().State(id_).velocity : Vector3::Zero();
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    return IsOnNavMesh() ? system_->Backend().State(id_).desiredVelocity : Vector3::Zero();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (!IsOnNavMesh()) return;
    NavBackend& backend = system_->Backend();
    if (stopped || arrived_) backend.RequestVelocity(id_, Vector3::Zero());
    else if (hasDestination_) RequestPath(backend);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    brakeSpeed_ = kNoLimit;
    if (IsOnNavMesh()) system_->Backend().ResetMove(id_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsActiveAndEnabled() || !system_ || !system_->EnsureNavMesh()) return false;
    NavBackend& backend = system_->Backend();
    auto nearest = backend.NearestPoint(position, PlacementExtents());
    if (!nearest) return false;
    hasDestination_ = false;
    arrived_ = false;
    brakeSpeed_ = kNoLimit;
    if (IsOnNavMesh()) {
        if (backend.Warp(id_, *nearest) != NavStatus::Ok) return false;
    } else {
        pushed_ = WantedParams();
        id_ = backend.AddAgent(*nearest, pushed_);
        if (id_ == NavBackend::kNoAgent) return false;
    }
    WritePosition(*nearest);
    return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (!IsOnNavMesh()) return;
    WritePosition(system_->Backend().MoveBy(id_, offset));
}

void NavMeshAgent::BeforeStep(NavBackend& backend) {
    Vector3 now = GetTransform().Position();
    if ((now - written_).SqrMagnitude() > kMovedSq) {
        // Someone else moved the object: the agent follows and walks on from there.
        if (auto nearest = backend.NearestPoint(now, PlacementExtents());
            nearest && backend.Warp(id_, *nearest) == NavStatus::Ok) {
            WritePosition(*nearest);
            if (hasDestination_ && !stopped_) {
                arrived_ = false;
                RequestPath(backend);
            }
        }
    }
    NavAgentParams wanted = WantedParams();
    if (!(wanted == pushed_)) {
        backend.SetAgentParams(id_, wanted);
        pushed_ = wanted;
    }
}

void NavMeshAgent::AfterStep(NavBackend& backend, float dt) {
    NavAgentState state = backend.State(id_);
    WritePosition(state.position);
    if (updateRotation) TurnTowards(state.velocity, dt);
    CheckArrival(backend, state);
}

void NavMeshAgent::CheckArrival(NavBackend& backend, const NavAgentState& state) {
    if (!hasDestination_ || stopped_) return;
    if (arrived_) {
        bool walkOn = false;
        if (queueDepth_ > 0) {
            // A queue holds only while it leads to an agent at the destination.
            const int touched = TouchedQueueDepth(backend, state.position, kQueueRelease);
            walkOn = touched < 0 || touched >= queueDepth_;
            if (!walkOn) queueDepth_ = touched + 1;
        } else {
            walkOn = Vector3::Distance(state.position, destination_) > arriveDistance_ + kResumeSlack;
        }
        if (walkOn) {
            arrived_ = false;
            RequestPath(backend);
        }
        return;
    }
    brakeSpeed_ = kNoLimit;
    if (state.target != NavTargetState::Valid) return;
    bool exact = false;
    float remaining = backend.PathDistance(id_, exact);
    if (!exact) return;
    const float stop = StopShort();
    if (remaining <= std::max(stop, kArriveEpsilon)) {
        backend.RequestVelocity(id_, Vector3::Zero());
        arrived_ = true;
        queueDepth_ = 0;
        arriveDistance_ = std::max(stop, Vector3::Distance(state.position, destination_));
        return;
    }
    if (const int touched = TouchedQueueDepth(backend, state.position, kQueueContact); touched >= 0) {
        backend.RequestVelocity(id_, Vector3::Zero());
        arrived_ = true;
        queueDepth_ = touched + 1;
        return;
    }
    if (autoBraking && stop > 0) {
        float room = remaining - stop;
        brakeSpeed_ = std::max(kMinBrakeSpeed, std::sqrt(2.0f * std::max(acceleration, 0.0f) * room));
    }
}

// The stopping distance counts from the point the agent was sent to. When that point lies off
// the mesh (inside a building), the walk to the nearest mesh point ends shorter by how far off
// it lies, so the agent still stops within its stopping distance of that point where the mesh
// allows it (an enemy sent to a large building stops within reach of it, not out of reach).
// That mesh point is on the mesh's edge, and the crowd's steering holds an agent about its
// radius off the edge: the walk ends there rather than pressing on for ever.
float NavMeshAgent::StopShort() const {
    const float off = FlatDistance(asked_, destination_);
    return std::max(stoppingDistance - off, std::min(off, radius + kArriveEpsilon));
}

int NavMeshAgent::TouchedQueueDepth(NavBackend& backend, const Vector3& position, float slack) const {
    NavBackend::AgentId ids[kMaxNeighbours];
    const int n = backend.Neighbours(id_, ids, kMaxNeighbours);
    int least = -1;
    for (int i = 0; i < n; ++i) {
        const NavMeshAgent* other = system_->AgentWithId(ids[i]);
        if (!other || other == this || !other->arrived_ || !other->hasDestination_) continue;
        if (least >= 0 && other->queueDepth_ >= least) continue;
        if ((other->destination_ - destination_).SqrMagnitude() > kSameDestinationSq) continue;
        if (FlatDistance(backend.Position(ids[i]), position) <= radius + other->radius + slack)
            least = other->queueDepth_;
    }
    return least;
}

void NavMeshAgent::TurnTowards(const Vector3& velocity, float dt) {
    Vector3 flat{velocity.x, 0.0f, velocity.z};
    if (flat.SqrMagnitude() < kTurnMinSpeedSq) return;
    Transform& t = GetTransform();
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
}

BULWARK_COMPONENT(NavMeshAgent)

}  // namespace bulwark
