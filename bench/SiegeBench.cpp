#include <benchmark/benchmark.h>

#include "SiegeLevel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <recastnavigation/DetourCrowd.h>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "waves/Portal.h"

namespace bulwark {
namespace {

// A wave of N enemies on Level 1, just out of its portals: goblins, orcs and trolls in a wave's
// mix, packed a unit apart on the field nearest the portals, each walking to its nearest
// building and punching it. The buildings are made unbreakable so the siege holds while it is
// measured. One iteration is one frame (1/60 s) after a warm-up in which the front reaches the
// castle: the whole game frame (physics, navigation, game logic, animation, tweens) against a
// bare DetourCrowd update of the same agents (same mesh, settings, places and goals).
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 420;
constexpr int kMeasuredFrames = 300;
constexpr float kSpacing = 1.0f;

struct Slot {
    const char* pool;
    Vector3 at;           // on the mesh
    Vector3 destination;  // the mesh point its agent walks to
    NavAgentParams params;
};

const char* KindOf(int i) {
    const int k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// Level 1 loaded through the game's own loader, with its buildings made unbreakable.
struct Level : bench::SiegeLevel {
    NavigationSystem& Nav() { return engine->System<NavigationSystem>(); }
    EnemyPool& Pool(const char* path) { return *engine->ActiveScene().Find(path)->GetComponent<EnemyPool>(); }

    // Mesh points a spacing apart, nearest the portals first.
    std::vector<Vector3> Places(int n) {
        std::vector<Vector3> portals;
        for (const char* p : {"Portals/PortalWest", "Portals/PortalCenter", "Portals/PortalEast"})
            portals.push_back(engine->ActiveScene().Find(p)->GetComponent<Portal>()->SpawnPoint().Position());
        std::vector<std::pair<float, Vector3>> places;
        for (float z = -38; z <= 0; z += kSpacing)
            for (float x = -38; x <= 38; x += kSpacing) {
                auto p = Nav().SamplePosition({x, 0, z}, 0.05f);
                if (!p) continue;
                float d = 1e9f;
                for (const Vector3& portal : portals) d = std::min(d, (*p - portal).SqrMagnitude());
                places.emplace_back(d, *p);
            }
        std::stable_sort(places.begin(), places.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Vector3> out;
        for (int i = 0; i < n && i < static_cast<int>(places.size()); ++i) out.push_back(places[i].second);
        return out;
    }

    // As a wave spawns: from the pool, given health and damage, placed, shown, sent off.
    EnemyController& Spawn(const char* pool, const Vector3& at) {
        EnemyController& e = *Pool(pool).Get();
        e.ChangeHealth(50);
        e.ChangeDamage(10);
        e.SetPosition(at);
        e.BecameVisible();
        e.ChooseTarget();
        return e;
    }
};

// The same wave both ways: where each enemy stands, where its agent walks, its crowd settings.
const std::vector<Slot>& Layout(int n) {
    static std::map<int, std::vector<Slot>> layouts;
    auto found = layouts.find(n);
    if (found != layouts.end()) return found->second;
    std::vector<Slot>& slots = layouts[n];
    Level level;
    if (!level.Load()) return slots;
    std::vector<Vector3> places = level.Places(n);
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        EnemyController& e = level.Spawn(KindOf(i), places[static_cast<size_t>(i)]);
        NavMeshAgent& a = *e.EnemyMover()->Agent();
        NavAgentParams p;
        p.radius = a.radius;
        p.height = a.height;
        p.maxSpeed = a.speed;
        p.maxAcceleration = a.acceleration;
        p.avoidance = a.obstacleAvoidanceType;
        slots.push_back({KindOf(i), a.GetTransform().Position(), a.Destination(), p});
    }
    return slots;
}

struct Measured {
    double frameSeconds = 0;
};
std::map<int, Measured>& BareResults() {
    static std::map<int, Measured> results;
    return results;
}

// Heap in use at its highest of the moments looked at, over what it was before the wave.
struct HeapPeak {
    double before = HeapBytes(), peak = before;
    void Look() { peak = std::max(peak, HeapBytes()); }
};

void Report(benchmark::State& state, double seconds, HeapPeak& heap, int n) {
    heap.Look();
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["us_per_enemy"] = perFrame * 1e6 / n;
    state.counters["peak_heap_B_per_enemy"] = (heap.peak - heap.before) / n;
}

// DetourCrowd alone, driven the way the Detour demo drives it.
void BM_SiegeBareCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Slot>& slots = Layout(n);
    Level level;
    if (slots.size() != static_cast<size_t>(n) || !level.Load()) {
        state.SkipWithError("Level 1 did not load or has no room");
        return;
    }
    HeapPeak heap;
    auto& backend = dynamic_cast<DetourNavBackend&>(level.Nav().Backend());
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(n, backend.MaxAgentRadius(), backend.DetourMesh());
    DetourNavBackend::ConfigureAvoidance(*crowd);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    for (const Slot& s : slots) {
        dtCrowdAgentParams params;
        DetourNavBackend::FillAgentParams(s.params, params);
        int id = crowd->addAgent(&s.at.x, &params);
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&s.destination.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(id, ref, nearest);
    }
    heap.Look();
    for (int f = 0; f < kWarmUpFrames; ++f) crowd->update(kFrame, nullptr);
    heap.Look();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) crowd->update(kFrame, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    BareResults()[n].frameSeconds = seconds / static_cast<double>(state.iterations());
    Report(state, seconds, heap, n);
}

// The whole game frame over the same wave.
void BM_SiegeWholeFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Slot>& slots = Layout(n);
    Level level;
    if (slots.size() != static_cast<size_t>(n) || !level.Load()) {
        state.SkipWithError("Level 1 did not load or has no room");
        return;
    }
    HeapPeak heap;
    std::vector<NavMeshAgent*> agents;
    for (const Slot& s : slots) agents.push_back(level.Spawn(s.pool, s.at).EnemyMover()->Agent());
    heap.Look();
    level.engine->StepFrames(kWarmUpFrames);
    heap.Look();
    int punches = 0;
    for (Building* b : level.castle->Buildings()) b->DamageReciever()->Damaged.Add([&punches](const DamageInfo&) { ++punches; });
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) level.engine->Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Report(state, seconds, heap, n);
    state.counters["punches_per_frame"] = static_cast<double>(punches) / static_cast<double>(state.iterations());
    const auto walking = std::count_if(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->Velocity().Magnitude() > 0.1f; });
    state.counters["walking_share"] = static_cast<double>(walking) / n;
    if (auto bare = BareResults().find(n); bare != BareResults().end() && bare->second.frameSeconds > 0)
        state.counters["x_bare_crowd"] = seconds / static_cast<double>(state.iterations()) / bare->second.frameSeconds;
}

// How far agents stand inside one another (the sum of their radii less their distance),
// summed over every pair that overlaps, per enemy, in units.
double OverlapPerEnemy(const std::vector<NavMeshAgent*>& agents) {
    double sum = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j) {
            Vector3 d = agents[i]->GetTransform().Position() - agents[j]->GetTransform().Position();
            d.y = 0;
            const float gap = agents[i]->radius + agents[j]->radius - d.Magnitude();
            if (gap > 0) sum += gap;
        }
    return agents.empty() ? 0 : sum / static_cast<double>(agents.size());
}

// The whole frame of a 500-enemy wave with every enemy on one avoidance quality: what each
// costs, and how far the crowd stands inside itself at the end (without avoidance only the
// crowd's collision pass pushes agents apart, and they sink into each other).
void BM_SiegeAvoidance(benchmark::State& state) {
    constexpr int n = 500;
    const auto quality = static_cast<ObstacleAvoidanceType>(state.range(0));
    const std::vector<Slot>& slots = Layout(n);
    Level level;
    if (slots.size() != static_cast<size_t>(n) || !level.Load()) {
        state.SkipWithError("Level 1 did not load or has no room");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (const Slot& s : slots) {
        NavMeshAgent* agent = level.Spawn(s.pool, s.at).EnemyMover()->Agent();
        agent->obstacleAvoidanceType = quality;
        agents.push_back(agent);
    }
    level.engine->StepFrames(kWarmUpFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) level.engine->Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frame_ms"] = seconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["overlap_m_per_enemy"] = OverlapPerEnemy(agents);
}

void Waves(benchmark::internal::Benchmark* b) {
    b->ArgName("enemies")->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
}

// Registered in pairs so each whole frame is set against the bare crowd measured just before.
BENCHMARK(BM_SiegeBareCrowd)->Arg(100)->Apply(Waves);
BENCHMARK(BM_SiegeWholeFrame)->Arg(100)->Apply(Waves);
BENCHMARK(BM_SiegeBareCrowd)->Arg(500)->Apply(Waves);
BENCHMARK(BM_SiegeWholeFrame)->Arg(500)->Apply(Waves);
BENCHMARK(BM_SiegeBareCrowd)->Arg(2000)->Apply(Waves);
BENCHMARK(BM_SiegeWholeFrame)->Arg(2000)->Apply(Waves);
BENCHMARK(BM_SiegeAvoidance)
    ->ArgName("avoidance")
    ->DenseRange(static_cast<int>(ObstacleAvoidanceType::None), static_cast<int>(ObstacleAvoidanceType::High))
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
