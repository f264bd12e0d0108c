/*
 * Fills a loaded siege level with a wave of enemies and builds a bare Detour crowd that repeats
 * the same walk without the game around it. Places are sampled from the walkable field, nearest
 * the portals first, and each one gets a pooled enemy. As each enemy spawns, its position,
 * destination and agent settings are recorded in a slot. BareCrowd reads those slots, so the wave
 * must be spawned before the crowd is built.
 */
#include "SiegeWave.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCrowd.h>

#include "enemies/EnemyController.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "waves/Portal.h"

namespace bulwark::bench {

namespace {

// Every run of 20 indices gives 10 goblins, 7 orcs and 3 trolls; index 37 leaves 17, a troll. As
// places are sorted by distance, the mix stays even from the portals outwards.
const char* KindOf(size_t i) {
    const size_t k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

// The field in front of Level 1's castle, where waves walk.
constexpr float kFieldHalfWidth = 38;
constexpr float kFieldNear = -38;
constexpr float kFieldFar = 0;

}  // namespace

NavigationSystem& SiegeWave::Nav() { return engine->System<NavigationSystem>(); }

// Mesh points of the field `step` apart, nearest the portals first.
std::vector<Vector3> SiegeWave::Grid(float step) {
    std::vector<Vector3> portals;
    for (const char* p : {"Portals/PortalWest", "Portals/PortalCenter", "Portals/PortalEast"})
        portals.push_back(engine->ActiveScene().Find(p)->GetComponent<Portal>()->SpawnPoint().Position());
    std::vector<std::pair<float, Vector3>> places;
    // At a step of 1 this is 77 by 39 points, since both loops include their end.
    const int columns = static_cast<int>(2 * kFieldHalfWidth / step);
    const int rows = static_cast<int>((kFieldFar - kFieldNear) / step);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const Vector3 at{-kFieldHalfWidth + static_cast<float>(c) * step, 0, kFieldNear + static_cast<float>(r) * step};
            // The tiny search radius drops points off the mesh instead of pulling them to its
            // edge, where they would bunch up.
            auto p = Nav().SamplePosition(at, 0.05f);
            if (!p) continue;
            float d = 1e9f;
            for (const Vector3& portal : portals) d = std::min(d, (*p - portal).SqrMagnitude());
            places.emplace_back(d, *p);
        }
    // Squared distances are enough for ordering, and the stable sort keeps ties in grid order, so
    // runs are repeatable.
    std::stable_sort(places.begin(), places.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Vector3> out;
    out.reserve(places.size());
    for (auto& [d, p] : places) out.push_back(p);
    return out;
}

std::vector<Vector3> SiegeWave::Places(int n, WaveLayout layout) {
    // Spread: the field's walkable area shared out evenly, so a small wave stands far apart.
    float step = 1.0f;
    if (layout == WaveLayout::Spread) {
        const auto cells = static_cast<float>(Grid(1.0f).size());
        // The count at unit spacing stands for the area: 2500 points for 100 enemies give a step
        // of 5.
        step = std::max(1.0f, std::sqrt(cells / static_cast<float>(n)));
    }
    std::vector<Vector3> places = Grid(step);
    // A wave bigger than the field at a unit apart stands closer.
    while (static_cast<int>(places.size()) < n && step > 0.4f) places = Grid(step *= 0.9f);
    // The step last tried, which from 1 can shrink to about 0.39 before the loop gives up.
    spacing = step;
    if (static_cast<int>(places.size()) > n) places.resize(static_cast<size_t>(n));
    return places;
}

EnemyController& SiegeWave::Spawn(const char* pool, const Vector3& at) {
    EnemyController& e = *engine->ActiveScene().Find(pool)->GetComponent<EnemyPool>()->Get();
    e.ChangeHealth(50);
    e.ChangeDamage(10);
    e.SetPosition(at);
    e.BecameVisible();
    e.ChooseTarget();
    return e;
}

// Returns false before spawning anything if the places run short. Enemies, agents and slots grow
// together, so one index means the same enemy in all three.
bool SiegeWave::SpawnWave(int n, WaveLayout layout) {
    std::vector<Vector3> places = Places(n, layout);
    if (static_cast<int>(places.size()) < n) return false;
    for (size_t i = 0; i < places.size(); ++i) {
        EnemyController& e = Spawn(KindOf(i), places[i]);
        NavMeshAgent& a = *e.EnemyMover()->Agent();
        NavAgentParams p;
        p.radius = a.radius;
        p.height = a.height;
        p.maxSpeed = a.speed;
        p.maxAcceleration = a.acceleration;
        p.avoidance = a.obstacleAvoidanceType;
        enemies.push_back(&e);
        agents.push_back(&a);
        // Taken before any further tick, so the bare crowd starts where the game's agents did.
        slots.push_back({a.GetTransform().Position(), a.Destination(), p});
    }
    return true;
}

double SiegeWave::WalkingShare() const {
    const auto walking =
        std::count_if(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->Velocity().Magnitude() > 0.1f; });
    return agents.empty() ? 0 : static_cast<double>(walking) / static_cast<double>(agents.size());
}

// The crowd uses the backend's mesh without owning it, so the wave's engine must outlive it.
BareCrowd::BareCrowd(SiegeWave& wave) : crowd_(dtAllocCrowd()) {
    auto& backend = dynamic_cast<DetourNavBackend&>(wave.Nav().Backend());
    crowd_->init(static_cast<int>(wave.slots.size()), backend.MaxAgentRadius(), backend.DetourMesh());
    DetourNavBackend::ConfigureAvoidance(*crowd_);
    const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
    for (const WaveSlot& s : wave.slots) {
        dtCrowdAgentParams params;
        DetourNavBackend::FillAgentParams(s.params, params);
        // The Detour demo's neighbour search, twelve radii, whatever the game's own is: a game
        // that looks less far must not make its yardstick cheaper too.
        params.collisionQueryRange = std::max(params.radius, 0.1f) * 12.0f;
        const int id = crowd_->addAgent(&s.at.x, &params);
        // A move request needs a polygon as well as a point; if none is found, ref stays 0 and
        // Detour refuses the request.
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&s.destination.x, crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref, nearest);
        crowd_->requestMoveTarget(id, ref, nearest);
    }
}

BareCrowd::~BareCrowd() { dtFreeCrowd(crowd_); }

void BareCrowd::Update(float dt) { crowd_->update(dt, nullptr); }

}  // namespace bulwark::bench
