#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchStats.h"
#include "FrameWork.h"
#include "SiegeWave.h"
#include "TempPrefsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "castle/CastleRepairController.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "economy/WalletSO.h"
#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SmallBlocks.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace bulwark {
namespace {

using bench::BareCrowd;
using bench::FrameCost;
using bench::FrameWork;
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
constexpr int kChunks = 16;      // pairs: 320 frames each way
constexpr int kFallChunks = 32;  // pairs with falls: 640 frames each way

// In use: the small-object blocks' free slots (kept from whatever ran before) do not count.
double HeapBytes() {
    return static_cast<double>(mallinfo2().uordblks) - static_cast<double>(SmallBlocks::FreeBytes());
}

using bench::Median;
using bench::Since;

// One measured run: every frame's cost both ways, and the game's crowd step.
struct Timings {
    std::vector<FrameCost> game, bare;
    std::vector<double> pairRatios;       // wall time of each pair's game chunk over its bare one
    std::vector<FrameCost> normal;        // game frames of the chunks in which nothing fell
    std::vector<double> normalCrowdStep;  // the game's crowd step in each of them
    std::vector<FrameCost> fallFrames;    // the game frames in which a building fell
    std::vector<FrameCost> fallSync;      // the synchronous part of each fall (its death and events)
    std::vector<double> fallCrowdStep;    // the game's crowd step in each fall frame
    std::vector<FrameCost> afterFall;     // the few frames after each fall
    std::vector<FrameCost> beforeFall;    // the frames of a fall's chunk before it
    std::vector<double> fallOverOwnChunk;  // each fall frame's CPU time over its chunk's frames before it
    std::vector<double> retargeted;       // enemies that lost their target in each fall
    double crowdStep = 0;                 // seconds inside the game's dtCrowd::update
    std::uint64_t allocations = 0;        // made in the game frames
};

constexpr int kAfterFallFrames = 3;

// One way of counting a frame's cost; the report gives each ratio in all three.
enum class Measure { Wall, Cpu, Instructions };

double Of(const FrameCost& c, Measure m) {
    switch (m) {
        case Measure::Wall: return c.wall;
        case Measure::Cpu: return c.cpu;
        case Measure::Instructions: return static_cast<double>(c.instructions);
    }
    return 0;
}
std::vector<double> Column(const std::vector<FrameCost>& v, Measure m) {
    std::vector<double> out;
    out.reserve(v.size());
    for (const FrameCost& c : v) out.push_back(Of(c, m));
    return out;
}
double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}
double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

class Interleaved {
public:
    Interleaved(SiegeWave& wave, BareCrowd& bare, bool falls)
        : wave_(wave),
          bare_(bare),
          backend_(dynamic_cast<DetourNavBackend&>(wave.Nav().Backend())),
          repair_(wave.engine->ActiveScene().Find("Castle")->GetComponent<CastleRepairController>()),
          falls_(falls) {}

    // One pair of chunks, in turn bare crowd first and game first; with falls, every other
    // game chunk brings a building down in its middle frame, and the castle is repaired after
    // the pair, so every fall meets the whole castle standing.
    void Pair(int index) {
        const bool fall = falls_ && index % 2 == 1;
        double bare = 0, game = 0;
        if (index % 2 == 0) {
            bare = BareChunk();
            game = GameChunk(fall);
        } else {
            game = GameChunk(fall);
            bare = BareChunk();
        }
        t.pairRatios.push_back(game / bare);
        if (fall) Repair();
    }
    int Fallen() const { return static_cast<int>(t.fallFrames.size()); }
    const FrameWork& Work() const { return work_; }

    Timings t;

private:
    double BareChunk() {
        double sum = 0;
        for (int f = 0; f < kChunkFrames; ++f) {
            const FrameWork::Mark start = work_.Now();
            bare_.Update(kFrame);
            const FrameCost c = work_.Since(start);
            t.bare.push_back(c);
            sum += c.wall;
        }
        return sum;
    }
    double GameChunk(bool fall) {
        double sum = 0;
        const double stepBefore = backend_.CrowdStepSeconds();
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        constexpr int kFallAt = kChunkFrames / 2;
        std::vector<double> chunkBefore;
        for (int f = 0; f < kChunkFrames; ++f) {
            const bool falls = fall && f == kFallAt;
            const double frameStepBefore = backend_.CrowdStepSeconds();
            const FrameWork::Mark start = work_.Now();
            if (falls) Fall();
            const FrameCost sync = work_.Since(start);
            if (falls) FallTick();
            else wave_.engine->Tick();
            const FrameCost c = work_.Since(start);
            t.game.push_back(c);
            sum += c.wall;
            if (!fall) {
                t.normal.push_back(c);
                t.normalCrowdStep.push_back(backend_.CrowdStepSeconds() - frameStepBefore);
            }
            if (falls) {
                t.fallFrames.push_back(c);
                t.fallSync.push_back(sync);
                t.fallCrowdStep.push_back(backend_.CrowdStepSeconds() - frameStepBefore);
            }
            if (fall && f > kFallAt && f <= kFallAt + kAfterFallFrames) t.afterFall.push_back(c);
            if (fall && f < kFallAt) {
                t.beforeFall.push_back(c);
                chunkBefore.push_back(c.cpu);
            }
            if (falls) t.fallOverOwnChunk.push_back(c.cpu / Median(chunkBefore));
        }
        t.crowdStep += backend_.CrowdStepSeconds() - stepBefore;
        t.allocations += bench::AllocationCount() - allocationsBefore;
        return sum;
    }
    // As a last punch would: the building most of the wave is after runs out of health and
    // dies. Kept out of line so that a profile shows the fall's own work under it.
    [[gnu::noinline]] void Fall() {
        Building* most = nullptr;
        int mostAttackers = -1;
        for (Building* b : wave_.castle->Buildings()) {
            if (b->IsDestroyed()) continue;
            const auto attackers = std::count_if(wave_.enemies.begin(), wave_.enemies.end(),
                                                 [&](EnemyController* e) { return e->Target() == b->DamageReciever(); });
            if (attackers > mostAttackers) {
                most = b;
                mostAttackers = static_cast<int>(attackers);
            }
        }
        if (!most) return;
        t.retargeted.push_back(mostAttackers);
        most->DamageReciever()->TakeDamage(DamageInfo(nullptr, std::numeric_limits<int32_t>::max(), 0));
    }
    // The rest of the fall's frame, out of line for the same reason (and a call, not a jump,
    // so that the profile keeps it).
    [[gnu::noinline]] void FallTick() {
        wave_.engine->Tick();
        asm volatile("");
    }
    // The player buys the castle's repair; the buildings are made unbreakable again after it,
    // as at the level's start (a repaired house takes its level's health back).
    void Repair() {
        std::vector<int32_t> unbreakable;
        for (Building* b : wave_.castle->Buildings()) unbreakable.push_back(b->DamageReciever()->MaxHealth());
        repair_->_wallet->Replenish(1'000'000);
        repair_->Repair();
        for (size_t i = 0; i < unbreakable.size(); ++i)
            wave_.castle->Buildings()[i]->DamageReciever()->ChangeHealth(unbreakable[i]);
    }

    SiegeWave& wave_;
    BareCrowd& bare_;
    DetourNavBackend& backend_;
    CastleRepairController* repair_;
    bool falls_;
    FrameWork work_;
};

void Report(benchmark::State& state, const Timings& t, const FrameWork& work, int n, double heapPerEnemy) {
    const std::vector<double> game = Column(t.game, Measure::Wall), bare = Column(t.bare, Measure::Wall);
    const double frames = static_cast<double>(game.size());
    const double frame = Sum(game) / frames, bareFrame = Sum(bare) / frames, step = t.crowdStep / frames;
    const auto [lo, hi] = std::minmax_element(t.pairRatios.begin(), t.pairRatios.end());
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["bare_crowd_ms"] = bareFrame * 1e3;
    state.counters["crowd_step_ms"] = step * 1e3;
    state.counters["x_bare"] = Median(t.pairRatios);
    state.counters["x_bare_lo"] = *lo;
    state.counters["x_bare_hi"] = *hi;
    state.counters["x_bare_total"] = frame / bareFrame;
    state.counters["crowd_step_x_bare"] = step / bareFrame;
    state.counters["engine_us_per_enemy"] = (frame - step) * 1e6 / n;
    state.counters["heap_peak_KB_per_enemy"] = heapPerEnemy / 1024;
    state.counters["median_frame_ms"] = Median(Column(t.normal, Measure::Wall)) * 1e3;
    state.counters["median_frame_cpu_ms"] = Median(Column(t.normal, Measure::Cpu)) * 1e3;
    state.counters["worst_frame_ms"] = Worst(game) * 1e3;
    // Frames are set against the median of the frames in which nothing fell, in each measure:
    // wall time (`x`), the thread's CPU time (`_cpu`) and retired instructions (`_instr`, when
    // the machine counts them), each beside the bare crowd's own worst over its median, which
    // is how far the host alone spreads frames of identical work.
    state.counters["instructions_counted"] = work.CountsInstructions() ? 1 : 0;
    const std::pair<Measure, const char*> measures[] = {
        {Measure::Wall, ""}, {Measure::Cpu, "_cpu"}, {Measure::Instructions, "_instr"}};
    for (const auto& [m, suffix] : measures) {
        if (m == Measure::Instructions && !work.CountsInstructions()) continue;
        const std::string s = suffix;
        const double median = Median(Column(t.normal, m));
        state.counters["worst_x_median" + s] = Worst(Column(t.game, m)) / median;
        state.counters["bare_worst_x_median" + s] = Worst(Column(t.bare, m)) / Median(Column(t.bare, m));
        if (t.fallFrames.empty()) continue;
        state.counters["fall_frame_x_median" + s] = Worst(Column(t.fallFrames, m)) / median;
        state.counters["fall_median_x_median" + s] = Median(Column(t.fallFrames, m)) / median;
        state.counters["after_fall_x_median" + s] = Worst(Column(t.afterFall, m)) / median;
        state.counters["before_fall_x_median" + s] = Median(Column(t.beforeFall, m)) / median;
    }
    if (t.fallFrames.empty()) return;
    // Against the frames just before it, so that a stretch in which the machine was busy
    // weighs on both sides alike.
    state.counters["fall_x_own_chunk_cpu"] = Median(t.fallOverOwnChunk);
    state.counters["fall_worst_x_own_chunk_cpu"] = Worst(t.fallOverOwnChunk);
    state.counters["fall_sync_ms"] = Median(Column(t.fallSync, Measure::Wall)) * 1e3;
    state.counters["fall_sync_cpu_ms"] = Median(Column(t.fallSync, Measure::Cpu)) * 1e3;
    state.counters["fall_crowd_step_ms"] = Median(t.fallCrowdStep) * 1e3;
    state.counters["median_crowd_step_ms"] = Median(t.normalCrowdStep) * 1e3;
    state.counters["retargeted"] = Median(t.retargeted);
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

// What the wave takes on when every enemy has been hit once (after the measured frames, so
// they are not changed by it): presentation made on a first hit shows here.
double HeapOfAFirstHit(SiegeWave& wave) {
    const double before = HeapBytes();
    for (EnemyController* e : wave.enemies) e->DamageReciever()->TakeDamage(DamageInfo(nullptr, 1, 0));
    wave.engine->Tick();
    return HeapBytes() - before;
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

    // Falls save the castle's health as the game does, into its own SQLite store on disk.
    std::optional<bench::TempPrefsStore> store;
    if (falls) {
        if (!store.emplace().Get()) {
            state.SkipWithError(store->Error().c_str());
            return;
        }
        wave.engine->SetPrefsStore(store->Get());
    }
    Interleaved run(wave, bare, falls);
    int pair = 0;
    for (auto _ : state) run.Pair(pair++);
    Report(state, run.t, run.Work(), n, (heapPeak - heapBefore) / n);
    if (!run.Work().CountsInstructions()) state.SetLabel("instructions not counted: " + run.Work().Why());
    // How the wave stands at the end of the measured frames, before the hit below moves it.
    state.counters["walking_share"] = wave.WalkingShare();
    state.counters["overlap_m_per_enemy"] = OverlapPerEnemy(wave.agents);
    state.counters["heap_held_KB_per_enemy"] = (heapHeld - heapBefore) / n / 1024;
    state.counters["heap_hit_KB_per_enemy"] = (heapHeld - heapBefore + HeapOfAFirstHit(wave)) / n / 1024;
    state.counters["allocs_per_frame"] = static_cast<double>(run.t.allocations) / static_cast<double>(run.t.game.size());
    state.counters["spacing_m"] = wave.spacing;
    if (falls) state.counters["fallen"] = run.Fallen();
    wave.engine->SetPrefsStore(&wave.prefs);  // the disk store goes first
}

void Sizes(benchmark::internal::Benchmark* b, int layout, int falls) {
    for (int n : {100, 500, 1000, 2000, 4000}) b->Args({n, layout, falls});
}

BENCHMARK(BM_SiegeInterleaved)
    ->ArgNames({"enemies", "packed", "falls"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        Sizes(b, 0, 0);
        Sizes(b, 1, 0);
    })
    ->Iterations(kChunks)
    ->Unit(benchmark::kMillisecond);
// A fall in every other pair: 16 falls.
BENCHMARK(BM_SiegeInterleaved)
    ->ArgNames({"enemies", "packed", "falls"})
    ->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, 1, 1); })
    ->Iterations(kFallChunks)
    ->Unit(benchmark::kMillisecond);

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
