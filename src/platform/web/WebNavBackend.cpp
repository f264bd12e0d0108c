#include "platform/web/WebNavBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/NavBakeConfig.h"

// Thin calls into web/src/nav.js; pointers are into this module's memory.
// clang-format off
EM_JS(int, bulwark_nav_bake, (const float* cfg, const float* verts, int nverts, const int* tris, int ntris,
                              const unsigned char* areas, const float* solids, int solidsLen, char* err, int errLen), {
    return Module.bulwarkNav.bake(cfg, verts, nverts, tris, ntris, areas, solids, solidsLen, err, errLen);
});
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
EM_JS(int, bulwark_nav_move, (int id, const float* target, float* nearest), {
    return Module.bulwarkNav.requestMove(id, target, nearest);
});
EM_JS(void, bulwark_nav_velocity, (int id, const float* v), { Module.bulwarkNav.requestVelocity(id, v); });
EM_JS(void, bulwark_nav_reset, (int id), { Module.bulwarkNav.resetMove(id); });
EM_JS(int, bulwark_nav_warp, (int id, const float* p), { return Module.bulwarkNav.warp(id, p); });
EM_JS(void, bulwark_nav_move_by, (int id, const float* offset), { Module.bulwarkNav.moveBy(id, offset); });
EM_JS(void, bulwark_nav_update, (float dt), { Module.bulwarkNav.update(dt); });
EM_JS(void, bulwark_nav_read, (int first, int count, float* out), { Module.bulwarkNav.read(first, count, out); });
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

// Detour's values, which nav.js hands on unchanged.
constexpr int kStateInvalid = 0;
constexpr int kTargetNone = 0, kTargetFailed = 1, kTargetValid = 2, kTargetVelocity = 6;
constexpr int kStraightPathEnd = 2;
constexpr int kAnticipateTurns = 1, kObstacleAvoidance = 2, kOptimizeVis = 8, kOptimizeTopo = 16;

// Where each value sits in an agent's read-back.
enum Field { kPos = 0, kVel = 3, kDvel = 6, kTargetPos = 9, kState = 12, kTargetState = 13, kActive = 14,
             kCornerCount = 15, kLastCornerFlags = 16, kCorners = 17, kNeighbourCount = 29, kNeighbours = 30 };

Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

// The avoidance qualities of the native crowd: velocity bias, then divisions, rings and depth
// for each of Low, Medium, Good and High.
constexpr float kAvoidance[13] = {0.5f, 5, 2, 1, 5, 2, 2, 7, 2, 3, 7, 3, 3};

}  // namespace

WebNavBackend::~WebNavBackend() { Clear(); }

std::array<float, 9> WebNavBackend::PackParams(const NavAgentParams& params) const {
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
}

NavStatus WebNavBackend::Bake(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error) {
    if (std::string problems = settings.Problems(); !problems.empty()) {
        error = "bad bake settings: " + problems;
        return NavStatus::InvalidParam;
    }
    if (!geometry.HasGround()) {
        error = "no ground to bake";
        return NavStatus::InvalidParam;
    }
    const NavBakeConfig c = NavBakeConfig::From(geometry, settings);
    const float cfg[26] = {c.cellSize, c.cellHeight, c.walkableSlopeAngle, float(c.walkableHeight),
                           float(c.walkableClimb), float(c.walkableRadius), float(c.maxEdgeLen),
                           c.maxSimplificationError, float(c.minRegionArea), float(c.mergeRegionArea),
                           float(c.maxVertsPerPoly), c.detailSampleDist, c.detailSampleMaxError, float(c.width),
                           float(c.height), c.bmin[0], c.bmin[1], c.bmin[2], c.bmax[0], c.bmax[1], c.bmax[2],
                           settings.agentHeight, settings.agentRadius, settings.agentClimb,
                           float(NavBakeConfig::kWalkableFlag), float(NavBakeConfig::kWalkableArea)};
    std::vector<unsigned char> areas = NavTriangleAreas(geometry, settings.agentSlope);
    std::vector<float> solids;
    for (const NavBakeGeometry::Solid& solid : geometry.Solids()) {
        float bottom = 0, top = 0;
        if (!NavSolidClearRange(solid, settings, bottom, top)) continue;
        solids.push_back(static_cast<float>(solid.outline.size() / 3));
        solids.push_back(bottom);
        solids.push_back(top);
        solids.insert(solids.end(), solid.outline.begin(), solid.outline.end());
    }
    char err[512] = {};
    const int status = bulwark_nav_bake(cfg, geometry.Vertices().data(), static_cast<int>(geometry.Vertices().size() / 3),
                                        geometry.Indices().data(), static_cast<int>(geometry.TriangleCount()),
                                        areas.data(), solids.data(), static_cast<int>(solids.size()), err, sizeof err);
    if (status != static_cast<int>(NavStatus::Ok)) {
        // The module keeps its previous mesh on failure, and so do we.
        error = err;
        return static_cast<NavStatus>(status);
    }
    hasMesh_ = true;
    slots_.clear();
    capacity_ = 0;
    maxRadius_ = settings.agentRadius > 0 ? settings.agentRadius : 0.5f;
    largestRadius_ = maxRadius_;
    if (!MakeCrowd(kInitialCapacity)) {
        Clear();
        error = "cannot set up a crowd on the baked navmesh";
        return NavStatus::OutOfMemory;
    }
    return NavStatus::Ok;
}

bool WebNavBackend::MakeCrowd(int capacity) {
    if (!bulwark_nav_make_crowd(capacity, maxRadius_, kAvoidance)) return false;
    capacity_ = capacity;
    slots_.resize(static_cast<size_t>(capacity));
    return true;
}

bool WebNavBackend::Valid(AgentId id) const {
    return id >= 0 && id < capacity_ && slots_[static_cast<size_t>(id)].active;
}

void WebNavBackend::Refresh(AgentId id) { bulwark_nav_read(id, 1, slots_[static_cast<size_t>(id)].raw.data()); }

void WebNavBackend::RefreshAll() {
    // One call for the whole crowd: the slots' read-backs are not contiguous, so go through a
    // buffer.
    static thread_local std::vector<float> buffer;
    buffer.resize(static_cast<size_t>(capacity_) * kStride);
    bulwark_nav_read(0, capacity_, buffer.data());
    for (int i = 0; i < capacity_; ++i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        if (s.active) std::copy_n(buffer.begin() + i * kStride, kStride, s.raw.begin());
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
    if (std::fabs(d.x) > halfExtents.x + slack || std::fabs(d.y) > halfExtents.y + slack ||
        std::fabs(d.z) > halfExtents.z + slack)
        return std::nullopt;
    return found;
}

NavBackend::AgentId WebNavBackend::AddAgent(const Vector3& position, const NavAgentParams& params) {
    if (!hasMesh_ || capacity_ == 0) return kNoAgent;
    NoteRadius(params.radius);
    const std::array<float, 9> packed = PackParams(params);
    int id = bulwark_nav_add(&position.x, packed.data());
    if (id < 0 && Grow()) id = bulwark_nav_add(&position.x, packed.data());
    if (id < 0) return kNoAgent;
    Slot& s = slots_[static_cast<size_t>(id)];
    s.active = true;
    s.params = params;
    s.requested = position;
    Refresh(id);
    return id;
}

// Rebuilds the crowd with twice the slots. Slots are taken in order, so re-adding in slot order
// (with placeholders for the free ones) keeps every id; each agent keeps its place, velocity
// and destination.
bool WebNavBackend::Grow() {
    std::vector<Slot> saved = slots_;
    if (!MakeCrowd(capacity_ * 2)) return false;
    const std::array<float, 9> placeholder = PackParams(NavAgentParams{});
    for (size_t i = 0; i < saved.size(); ++i) {
        const Slot& s = saved[i];
        const std::array<float, 9> packed = s.active ? PackParams(s.params) : placeholder;
        const int id = bulwark_nav_add(&s.raw[kPos], packed.data());
        if (!s.active || id < 0) continue;
        const int target = static_cast<int>(s.raw[kTargetState]);
        if (target == kTargetVelocity) {
            bulwark_nav_velocity(id, &s.raw[kTargetPos]);
        } else if (target != kTargetNone && target != kTargetFailed) {
            float nearest[3];
            bulwark_nav_move(id, &s.raw[kTargetPos], nearest);
        }
    }
    for (size_t i = 0; i < saved.size(); ++i)
        if (!saved[i].active) bulwark_nav_remove(static_cast<int>(i));
    std::copy(saved.begin(), saved.end(), slots_.begin());
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i].active) Refresh(static_cast<int>(i));
    return true;
}

void WebNavBackend::RemoveAgent(AgentId id) {
    if (!Valid(id)) return;
    bulwark_nav_remove(id);
    slots_[static_cast<size_t>(id)] = Slot{};
}

// A bigger agent than any so far: resting agents look farther, so that they still see it.
void WebNavBackend::NoteRadius(float radius) {
    if (!(radius > largestRadius_)) return;
    largestRadius_ = radius;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].params.resting)
            bulwark_nav_params(static_cast<int>(i), PackParams(slots_[i].params).data());
}

void WebNavBackend::SetAgentParams(AgentId id, const NavAgentParams& params) {
    if (!Valid(id)) return;
    NoteRadius(params.radius);
    const std::array<float, 9> packed = PackParams(params);
    bulwark_nav_params(id, packed.data());
    slots_[static_cast<size_t>(id)].params = params;
}

NavStatus WebNavBackend::RequestMove(AgentId id, const Vector3& target) {
    if (!Valid(id)) return NavStatus::InvalidParam;
    float nearest[3];
    const auto status = static_cast<NavStatus>(bulwark_nav_move(id, &target.x, nearest));
    if (status == NavStatus::Ok) slots_[static_cast<size_t>(id)].requested = Vec(nearest);
    Refresh(id);
    return status;
}

void WebNavBackend::RequestVelocity(AgentId id, const Vector3& velocity) {
    if (!Valid(id)) return;
    bulwark_nav_velocity(id, &velocity.x);
    Refresh(id);
}

void WebNavBackend::ResetMove(AgentId id) {
    if (!Valid(id)) return;
    bulwark_nav_reset(id);
    Refresh(id);
}

NavStatus WebNavBackend::Warp(AgentId id, const Vector3& position) {
    if (!Valid(id)) return NavStatus::InvalidParam;
    const auto status = static_cast<NavStatus>(bulwark_nav_warp(id, &position.x));
    Refresh(id);
    return status;
}

Vector3 WebNavBackend::MoveBy(AgentId id, const Vector3& offset) {
    if (!Valid(id)) return {};
    bulwark_nav_move_by(id, &offset.x);
    Refresh(id);
    return Vec(&slots_[static_cast<size_t>(id)].raw[kPos]);
}

void WebNavBackend::Update(float dt) {
    if (!hasMesh_ || dt <= 0) return;
    bulwark_nav_update(dt);
    RefreshAll();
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
    switch (static_cast<int>(r[kTargetState])) {
        case kTargetNone: s.target = NavTargetState::None; break;
        case kTargetFailed: s.target = NavTargetState::Failed; break;
        case kTargetValid: s.target = NavTargetState::Valid; break;
        case kTargetVelocity: s.target = NavTargetState::Velocity; break;
        default: s.target = NavTargetState::Pending; break;
    }
    if (s.target == NavTargetState::Valid)
        s.partial = (Vec(r + kTargetPos) - slot.requested).SqrMagnitude() > kPartialSlack * kPartialSlack;
    return s;
}

int WebNavBackend::Neighbours(AgentId id, AgentId* ids, int max) const {
    if (!Valid(id)) return 0;
    if (slots_[static_cast<size_t>(id)].params.resting) return RestingNeighbours(id, ids, max);
    const float* r = slots_[static_cast<size_t>(id)].raw.data();
    const int n = std::min(static_cast<int>(r[kNeighbourCount]), max);
    for (int i = 0; i < n; ++i) ids[i] = static_cast<int>(r[kNeighbours + i]);
    return n;
}

// The agents within touching reach of a resting one, nearest first. The browser's crowds are
// small: every agent is looked at.
int WebNavBackend::RestingNeighbours(AgentId id, AgentId* ids, int max) const {
    const Slot& self = slots_[static_cast<size_t>(id)];
    const float range = NeighbourRange(self.params, largestRadius_);
    const float* at = self.raw.data() + kPos;
    std::vector<std::pair<float, AgentId>>& near = nearScratch_;
    near.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.active || static_cast<AgentId>(i) == id) continue;
        const float* p = s.raw.data() + kPos;
        if (std::fabs(p[1] - at[1]) >= self.params.height) continue;
        const float dx = p[0] - at[0], dz = p[2] - at[2];
        if (const float d2 = dx * dx + dz * dz; d2 <= range * range) near.emplace_back(d2, static_cast<AgentId>(i));
    }
    const int kept = std::min(static_cast<int>(near.size()), max);
    std::partial_sort(near.begin(), near.begin() + kept, near.end());
    for (int i = 0; i < kept; ++i) ids[i] = near[static_cast<size_t>(i)].second;
    return kept;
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
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    // No corner left means the agent stands on its goal.
    exact = corners == 0 || (static_cast<int>(r[kLastCornerFlags]) & kStraightPathEnd) != 0;
    if (!exact) total += Vector3::Distance(from, Vec(r + kTargetPos));
    return total;
}

NavStatus WebNavBackend::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
    corners.clear();
    if (!hasMesh_) return NavStatus::NoNavMesh;
    float verts[kPathCorners * 3];
    int count = 0;
    const auto status =
        static_cast<NavStatus>(bulwark_nav_path(&from.x, &to.x, kPathSnap, kPathPolys, kPathCorners, verts, &count));
    if (status != NavStatus::Ok && status != NavStatus::PartialResult) return status;
    for (int i = 0; i < std::min(count, kPathCorners); ++i) corners.push_back(Vec(&verts[i * 3]));
    return status;
}

std::unique_ptr<NavBackend> MakeNavBackend() { return std::make_unique<WebNavBackend>(); }

}  // namespace bulwark
