#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <recastnavigation/DetourCrowd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace bulwark {
namespace {

// A crowd of 1,000 walkers crossing a 110 x 110 field with a few buildings, the left half going
// right through the right half going left: the same agents, settings and goals for the bare
// DetourCrowd and for our agent layer, one frame (1/60 s) per iteration. Every goal is 50 m
// away, farther than anyone walks in the measured 10 s, so both crowds walk all the time.
constexpr int kSide = 32;
constexpr int kAgents = kSide * kSide;
constexpr float kSpacing = 3.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;

NavBakeGeometry Field() {
    NavBakeGeometry g;
    g.AddBox({0, -0.5f, 0}, {55, 0.5f, 55}, Quaternion::Identity(), NavBakeGeometry::Kind::Ground);
    for (int i = 0; i < 9; ++i) {
        Vector3 c{-30.0f + (i % 3) * 30.0f + 1.5f, 2, -30.0f + (i / 3) * 30.0f + 1.5f};
        g.AddBox(c, {3, 2, 3}, Quaternion::Identity(), NavBakeGeometry::Kind::Obstacle);
    }
    return g;
}

Vector3 Start(int i) {
    float half = (kSide - 1) * kSpacing * 0.5f;
    return {(i % kSide) * kSpacing - half, 0, (i / kSide) * kSpacing - half};
}
Vector3 Goal(int i) {
    Vector3 s = Start(i);
    return {s.x < 0 ? s.x + 50 : s.x - 50, 0, s.z};
}

// Every start point on the mesh: a point inside a building moves to the nearest walkable spot
// (searched in widening boxes, as the game places a destination inside an obstacle).
std::vector<Vector3> Starts(const NavBackend& backend) {
    std::vector<Vector3> starts;
    for (int i = 0; i < kAgents; ++i)
        for (float reach = 2; reach <= 32; reach *= 2)
            if (auto p = backend.NearestPoint(Start(i), {reach, 2, reach})) {
                starts.push_back(*p);
                break;
            }
    return starts;
}

NavAgentParams Params(ObstacleAvoidanceType avoidance) {
    NavAgentParams p;
    p.avoidance = avoidance;
    return p;
}

ObstacleAvoidanceType Avoidance(const benchmark::State& state) {
    return static_cast<ObstacleAvoidanceType>(state.range(0));
}

void Report(benchmark::State& state, size_t agents) {
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(agents),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["agents"] = static_cast<double>(agents);
}

// DetourCrowd on its own, driven the way the Detour demo drives it.
void BM_BareDetourCrowd(benchmark::State& state) {
    Engine engine;
    engine.LoadEmptyScene("Bench");
    if (NavMesh::Bake(Field()) != NavStatus::Ok) {
        state.SkipWithError("bake failed");
        return;
    }
    auto& backend = dynamic_cast<DetourNavBackend&>(engine.System<NavigationSystem>().Backend());
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(1024, backend.MaxAgentRadius(), backend.DetourMesh());
    DetourNavBackend::ConfigureAvoidance(*crowd);
    dtCrowdAgentParams params;
    DetourNavBackend::FillAgentParams(Params(Avoidance(state)), params);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float* extents = crowd->getQueryHalfExtents();
    const std::vector<Vector3> starts = Starts(backend);
    for (size_t i = 0; i < starts.size(); ++i) {
        int id = crowd->addAgent(&starts[i].x, &params);
        Vector3 g = Goal(static_cast<int>(i));
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&g.x, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(id, ref, nearest);
    }
    for (auto _ : state) crowd->update(kFrame, nullptr);
    Report(state, starts.size());
}

// The same crowd as NavMeshAgent components: a whole engine frame, with the transforms
// following the agents, turning and arrival checks.
void BM_NavMeshAgents(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    if (NavMesh::Bake(Field()) != NavStatus::Ok) {
        state.SkipWithError("bake failed");
        return;
    }
    const std::vector<Vector3> starts = Starts(engine.System<NavigationSystem>().Backend());
    for (size_t i = 0; i < starts.size(); ++i) {
        GameObject& go = scene.CreateObject("Walker");
        go.GetTransform().SetPosition(starts[i]);
        auto& agent = go.AddComponent<NavMeshAgent>([&](NavMeshAgent& a) {
            NavAgentParams p = Params(Avoidance(state));
            a.speed = p.maxSpeed;
            a.acceleration = p.maxAcceleration;
            a.radius = p.radius;
            a.height = p.height;
            a.obstacleAvoidanceType = p.avoidance;
        });
        agent.SetDestination(Goal(static_cast<int>(i)));
    }
    for (auto _ : state) engine.Tick();
    Report(state, starts.size());
}

// Every quality, the agents' default (Low) among them.
void Avoidances(benchmark::internal::Benchmark* b) {
    b->DenseRange(static_cast<int>(ObstacleAvoidanceType::None), static_cast<int>(ObstacleAvoidanceType::High));
    b->ArgName("avoidance")->Iterations(kFrames)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BareDetourCrowd)->Apply(Avoidances);
BENCHMARK(BM_NavMeshAgents)->Apply(Avoidances);

}  // namespace
}  // namespace bulwark
