#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "SiegeWave.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include <malloc.h>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "waves/Portal.h"

namespace bulwark {
namespace {

using bench::BareCrowd;
using bench::SiegeWave;
using bench::WaveLayout;

// A wave of N enemies on Level 1, just out of its portals, each walking to its nearest building
// and punching it (the buildings are unbreakable, so the siege holds while it is measured).
// After a warm-up in which the front reaches the castle, the whole game frame (physics,
// navigation, game logic, animation, tweens) and a bare DetourCrowd of the same agents (same
// mesh, settings, places and goals, warmed up as long) take turns in chunks of frames, so a
// machine busy with other work slows both alike: each pair of chunks gives one ratio. The bare
// crowd pushes every agent on for ever while the game stops the ones that arrived, so the
// game's own crowd step is timed inside its frame too.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 420;
constexpr int kChunkFrames = 20;
constexpr int kChunks = 16;  // pairs: 320 frames each way

double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// Standing buildings, the ones nearest the portals (where the front punches first) first; the
// last one is kept so the castle never falls while it is measured.
std::vector<Building*> FallOrder(SiegeWave& wave) {
    Vector3 portals{};
    for (const char* p : {"Portals/PortalWest", "Portals/PortalCenter", "Portals/PortalEast"})
        portals = portals + wave.engine->ActiveScene().Find(p)->GetComponent<Portal>()->SpawnPoint().Position();
    portals = portals * (1.0f / 3.0f);
    std::vector<Building*> order;
    for (Building* b : wave.castle->Buildings())
        if (!b->IsDestroyed()) order.push_back(b);
    std::stable_sort(order.begin(), order.end(), [&](Building* a, Building* b) {
        return (a->GetTransform().Position() - portals).SqrMagnitude() <
               (b->GetTransform().Position() - portals).SqrMagnitude();
    });
    if (!order.empty()) order.pop_back();
    return order;
}

// One measured run: every frame's time both ways, and the game's crowd step.
struct Timings {
    std::vector<double> game, bare, pairRatios;
    std::vector<double> fallFrames;  // the game frames in which a building fell
    double crowdStep = 0;            // seconds inside the game's dtCrowd::update
    std::uint64_t allocations = 0;   // made in the game frames
    double GameSeconds() const { return Sum(game); }
    double BareSeconds() const { return Sum(bare); }
};

class Interleaved {
public:
    Interleaved(SiegeWave& wave, BareCrowd& bare, std::vector<Building*> falls)
        : wave_(wave),
          bare_(bare),
          backend_(dynamic_cast<DetourNavBackend&>(wave.Nav().Backend())),
          falls_(std::move(falls)) {}

    // One pair of chunks, in turn bare crowd first and game first; with falls, every other
    // game chunk brings the next building down in its middle frame.
    void Pair(int index) {
        const bool fall = index % 2 == 1 && next_ < falls_.size();
        double bare = 0, game = 0;
        if (index % 2 == 0) {
            bare = BareChunk();
            game = GameChunk(fall);
        } else {
            game = GameChunk(fall);
            bare = BareChunk();
        }
        t.pairRatios.push_back(game / bare);
    }
    int Fallen() const { return static_cast<int>(next_); }

    Timings t;

private:
    double BareChunk() {
        double sum = 0;
        for (int f = 0; f < kChunkFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            bare_.Update(kFrame);
            const double s = Since(start);
            t.bare.push_back(s);
            sum += s;
        }
        return sum;
    }
    double GameChunk(bool fall) {
        double sum = 0;
        const double stepBefore = backend_.CrowdStepSeconds();
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        for (int f = 0; f < kChunkFrames; ++f) {
            const bool falls = fall && f == kChunkFrames / 2;
            const auto start = std::chrono::steady_clock::now();
            if (falls) Fall();
            wave_.engine->Tick();
            const double s = Since(start);
            t.game.push_back(s);
            if (falls) t.fallFrames.push_back(s);
            sum += s;
        }
        t.crowdStep += backend_.CrowdStepSeconds() - stepBefore;
        t.allocations += bench::AllocationCount() - allocationsBefore;
        return sum;
    }
    // As a last punch would: the building's health runs out and it dies.
    void Fall() {
        DamageReciever* holder = falls_[next_++]->DamageReciever();
        holder->TakeDamage(DamageInfo(nullptr, std::numeric_limits<int32_t>::max(), 0));
    }

    SiegeWave& wave_;
    BareCrowd& bare_;
    DetourNavBackend& backend_;
    std::vector<Building*> falls_;
    size_t next_ = 0;
};

void Report(benchmark::State& state, const Timings& t, int n, double heapPerEnemy) {
    const double frames = static_cast<double>(t.game.size());
    const double frame = t.GameSeconds() / frames, bare = t.BareSeconds() / frames, step = t.crowdStep / frames;
    const auto [lo, hi] = std::minmax_element(t.pairRatios.begin(), t.pairRatios.end());
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["bare_crowd_ms"] = bare * 1e3;
    state.counters["crowd_step_ms"] = step * 1e3;
    state.counters["x_bare"] = Median(t.pairRatios);
    state.counters["x_bare_lo"] = *lo;
    state.counters["x_bare_hi"] = *hi;
    state.counters["x_bare_total"] = frame / bare;
    state.counters["crowd_step_x_bare"] = step / bare;
    state.counters["engine_us_per_enemy"] = (frame - step) * 1e6 / n;
    state.counters["heap_peak_KB_per_enemy"] = heapPerEnemy / 1024;
    const double median = Median(t.game);
    state.counters["median_frame_ms"] = median * 1e3;
    state.counters["worst_frame_ms"] = *std::max_element(t.game.begin(), t.game.end()) * 1e3;
    state.counters["worst_x_median"] = *std::max_element(t.game.begin(), t.game.end()) / median;
    state.counters["bare_worst_x_median"] = *std::max_element(t.bare.begin(), t.bare.end()) / Median(t.bare);
    if (!t.fallFrames.empty())
        state.counters["fall_frame_x_median"] = *std::max_element(t.fallFrames.begin(), t.fallFrames.end()) / median;
}

// Arguments: enemies, layout (0 spread over the field, 1 packed by the portals), buildings
// falling during the measured frames (0 or 1).
void BM_SiegeInterleaved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto layout = state.range(1) == 0 ? WaveLayout::Spread : WaveLayout::Packed;
    const bool falls = state.range(2) != 0;
    SiegeWave wave;
    if (!wave.Load()) {
        state.SkipWithError("Level 1 did not load");
        return;
    }
    const double heapBefore = HeapBytes();
    double heapPeak = heapBefore;
    if (!wave.SpawnWave(n, layout)) {
        state.SkipWithError("Level 1's field has no room for the wave");
        return;
    }
    for (int f = 0; f < kWarmUpFrames; ++f) {
        wave.engine->Tick();
        if (f % 30 == 0) heapPeak = std::max(heapPeak, HeapBytes());
    }
    // After the warm-up: the heap the wave holds on to, beside the most it took on the way.
    const double heapHeld = HeapBytes();
    heapPeak = std::max(heapPeak, heapHeld);
    BareCrowd bare(wave);
    for (int f = 0; f < kWarmUpFrames; ++f) bare.Update(kFrame);

    Interleaved run(wave, bare, falls ? FallOrder(wave) : std::vector<Building*>{});
    int pair = 0;
    for (auto _ : state) run.Pair(pair++);
    Report(state, run.t, n, (heapPeak - heapBefore) / n);
    state.counters["heap_held_KB_per_enemy"] = (heapHeld - heapBefore) / n / 1024;
    state.counters["allocs_per_frame"] = static_cast<double>(run.t.allocations) / static_cast<double>(run.t.game.size());
    state.counters["walking_share"] = wave.WalkingShare();
    state.counters["spacing_m"] = wave.spacing;
    if (falls) state.counters["fallen"] = run.Fallen();
}

void Sizes(benchmark::internal::Benchmark* b, int layout, int falls) {
    for (int n : {100, 500, 1000, 2000, 4000}) b->Args({n, layout, falls});
}

BENCHMARK(BM_SiegeInterleaved)
    ->ArgNames({"enemies", "packed", "falls"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        Sizes(b, 0, 0);
        Sizes(b, 1, 0);
        Sizes(b, 1, 1);
    })
    ->Iterations(kChunks)
    ->Unit(benchmark::kMillisecond);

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

// The whole frame of a packed 500-enemy wave with every enemy on one avoidance quality: what
// each costs, and how far the crowd stands inside itself at the end (without avoidance only the
// crowd's collision pass pushes agents apart, and they sink into each other).
void BM_SiegeAvoidance(benchmark::State& state) {
    constexpr int n = 500;
    const auto quality = static_cast<ObstacleAvoidanceType>(state.range(0));
    SiegeWave wave;
    if (!wave.Load() || !wave.SpawnWave(n, WaveLayout::Packed)) {
        state.SkipWithError("Level 1 did not load or has no room");
        return;
    }
    for (NavMeshAgent* agent : wave.agents) agent->obstacleAvoidanceType = quality;
    wave.engine->StepFrames(kWarmUpFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) wave.engine->Tick();
    state.counters["frame_ms"] = Since(start) / static_cast<double>(state.iterations()) * 1e3;
    state.counters["overlap_m_per_enemy"] = OverlapPerEnemy(wave.agents);
}
BENCHMARK(BM_SiegeAvoidance)
    ->ArgName("avoidance")
    ->DenseRange(static_cast<int>(ObstacleAvoidanceType::None), static_cast<int>(ObstacleAvoidanceType::High))
    ->Iterations(kChunks * kChunkFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
