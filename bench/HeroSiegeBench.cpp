#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <recastnavigation/DetourCrowd.h>

#include "AllocationCounter.h"
#include "BenchStats.h"
#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageInfo.h"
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
#include "player/PlayerController.h"
#include "waves/Portal.h"
#include "weapons/AmmoPool.h"
#include "weapons/ShootAttackEvents.h"
#include "weapons/WeaponSaver.h"

namespace bulwark {
namespace {

// Level 1 with 500 enemies out of its portals and the hero beside their road holding the storm bow
// (two volleys of six per shot: 12 projectiles), shooting into them. Beside the animation's
// own shots, more shots are fired each frame until 200 projectiles are in flight. Buildings and
// the hero are unbreakable so the fight holds while it is measured. A frame is 1/60 s; after a
// warm-up in which the pools have grown to what the fight needs and every enemy has been hit,
// the whole frame is set against a bare DetourCrowd update of the same agents.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 500;
constexpr int kInFlight = 200;
constexpr int kWarmUpFrames = 420;
constexpr int kMeasuredFrames = 300;  // each way
constexpr int kChunkFrames = 20;
constexpr int kLaterFrames = 1200;
constexpr int kStormBow = 5;

struct Fight {
    MemoryPrefsStore prefs;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Castle* castle = nullptr;
    PlayerController* hero = nullptr;
    ShootAttackEvents* shots = nullptr;
    std::vector<AmmoPool*> pools;
    std::vector<NavMeshAgent*> agents;  // the enemies' and the hero's

    bool Load() {
        EnemyController::ResetStaticEvents();
        engine->SetPrefsStore(&prefs);
        prefs.SetInt("StormBow_picked_parts", 6);
        prefs.SetInt(WeaponSaver::LAST_PICKED_WEAPON_KEY, kStormBow);
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(*engine, 1, errors)) return false;
        Scene& scene = engine->ActiveScene();
        castle = scene.Find("Castle")->GetComponent<Castle>();
        GameObject* player = scene.Find("Hero/Player");
        if (!castle || !player) return false;
        hero = player->GetComponent<PlayerController>();
        shots = player->Find("Model")->GetComponent<ShootAttackEvents>();
        for (const char* p : {"Hero/AmmoPools/Arrows", "Hero/AmmoPools/Bolts", "Hero/AmmoPools/StormArrows"})
            pools.push_back(scene.Find(p)->GetComponent<AmmoPool>());
        // The hero shoots from beside the enemies' road rather than drawing the whole wave onto
        // itself: with its re-aggro area on, 500 enemies that cannot kill it pile up on it.
        player->Find("ReagreArea")->SetActive(false);
        player->GetTransform().SetPosition({-17, 0, 0});
        engine->StepFrames(1);
        for (Building* b : castle->Buildings()) b->DamageReciever()->ChangeHealth(1'000'000'000);
        hero->DamageReciever()->ChangeHealth(1'000'000'000);
        for (const Vector3& at : Places()) agents.push_back(Spawn(KindOf(agents.size()), at).EnemyMover()->Agent());
        agents.push_back(player->GetComponent<NavMeshAgent>());
        return true;
    }
    ~Fight() {
        engine.reset();
        EnemyController::ResetStaticEvents();
    }

    static const char* KindOf(size_t i) {
        const size_t k = i % 20;
        return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
    }
    // Mesh points a unit apart, nearest the portals first.
    std::vector<Vector3> Places() {
        std::vector<Vector3> portals;
        for (const char* p : {"Portals/PortalWest", "Portals/PortalCenter", "Portals/PortalEast"})
            portals.push_back(engine->ActiveScene().Find(p)->GetComponent<Portal>()->SpawnPoint().Position());
        std::vector<std::pair<float, Vector3>> places;
        for (float z = -38; z <= -8; z += 1)
            for (float x = -38; x <= 38; x += 1) {
                auto p = engine->System<NavigationSystem>().SamplePosition({x, 0, z}, 0.05f);
                if (!p) continue;
                float d = 1e9f;
                for (const Vector3& portal : portals) d = std::min(d, (*p - portal).SqrMagnitude());
                places.emplace_back(d, *p);
            }
        std::stable_sort(places.begin(), places.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Vector3> out;
        for (size_t i = 0; i < kEnemies && i < places.size(); ++i) out.push_back(places[i].second);
        return out;
    }
    EnemyController& Spawn(const char* pool, const Vector3& at) {
        EnemyController& e = *engine->ActiveScene().Find(pool)->GetComponent<EnemyPool>()->Get();
        e.ChangeHealth(1'000'000);  // they stand and take arrows for the whole measurement
        e.ChangeDamage(10);
        e.SetPosition(at);
        e.BecameVisible();
        e.ChooseTarget();
        WarmPresentation(*e.DamageReciever());
        return e;
    }
    // A holder's first hits make its flash, bar and number tweens once; the pooled enemies of a
    // long fight have all been hit before. One hit per flying number, and a crit.
    static void WarmPresentation(DamageReciever& holder) {
        for (int i = 0; i < 5; ++i) holder.TakeDamage(DamageInfo(nullptr, 1, 0.5f, 0, i == 4));
    }
    int Flying() const {
        int n = 0;
        for (const AmmoPool* p : pools) n += p->Created() - static_cast<int>(p->Stored().size());
        return n;
    }
    // The frame: up to three extra shots (36 projectiles, leaving the bow over the next frames)
    // while fewer than 200 are in flight, then one tick.
    void Frame() {
        const int wanted = (kInFlight - Flying() + 11) / 12;
        for (int i = 0; i < std::min(wanted, 3); ++i) shots->Shoot(2);
        engine->Tick();
    }
};

// A bare DetourCrowd of the game's agents as they stand now: same mesh, settings, places
// and goals.
struct BareCrowd {
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd{dtAllocCrowd(), dtFreeCrowd};

    explicit BareCrowd(Fight& fight) {
        auto& backend = dynamic_cast<DetourNavBackend&>(fight.engine->System<NavigationSystem>().Backend());
        crowd->init(static_cast<int>(fight.agents.size()), backend.MaxAgentRadius(), backend.DetourMesh());
        DetourNavBackend::ConfigureAvoidance(*crowd);
        const dtNavMeshQuery* query = crowd->getNavMeshQuery();
        for (NavMeshAgent* a : fight.agents) {
            NavAgentParams p;
            p.radius = a->radius;
            p.height = a->height;
            p.maxSpeed = a->speed;
            p.maxAcceleration = a->acceleration;
            p.avoidance = a->obstacleAvoidanceType;
            dtCrowdAgentParams params;
            DetourNavBackend::FillAgentParams(p, params);
            const Vector3 at = a->GetTransform().Position();
            const int id = crowd->addAgent(&at.x, &params);
            const Vector3 goal = a->HasPath() ? a->Destination() : at;
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(&goal.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, nearest);
            crowd->requestMoveTarget(id, ref, nearest);
        }
    }
};

using bench::Median;
using bench::Since;

// The bare crowd is made of the fight's agents as they stand after the warm-up. From then on
// the two take turns in chunks of frames (which one goes first alternates), so a machine busy
// with other work slows both alike: each pair of chunks gives one ratio of the game frame to
// the bare crowd update. x_bare_crowd is the median of those ratios (lo and hi their spread),
// x_total the ratio of the sums. One iteration is one pair.
void BM_HeroSiegeFighting(benchmark::State& state) {
    Fight fight;
    if (!fight.Load()) {
        state.SkipWithError("Level 1 with its hero did not load");
        return;
    }
    for (int f = 0; f < kWarmUpFrames; ++f) fight.Frame();
    BareCrowd bare(fight);
    double gameSeconds = 0, bareSeconds = 0, flying = 0;
    std::uint64_t allocations = 0;
    std::vector<double> ratios;
    ratios.reserve(static_cast<size_t>(state.max_iterations));
    auto gameChunk = [&] {
        const std::uint64_t before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kChunkFrames; ++f) {
            fight.Frame();
            flying += fight.Flying();
        }
        const double seconds = Since(start);
        allocations += bench::AllocationCount() - before;
        gameSeconds += seconds;
        return seconds;
    };
    auto bareChunk = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kChunkFrames; ++f) bare.crowd->update(kFrame, nullptr);
        const double seconds = Since(start);
        bareSeconds += seconds;
        return seconds;
    };
    int pair = 0;
    for (auto _ : state) {
        double game = 0, crowd = 0;
        if (pair++ % 2 == 0) {
            game = gameChunk();
            crowd = bareChunk();
        } else {
            crowd = bareChunk();
            game = gameChunk();
        }
        ratios.push_back(game / crowd);
    }
    const double n = static_cast<double>(state.iterations()) * kChunkFrames;
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    state.counters["frame_ms"] = gameSeconds / n * 1e3;
    state.counters["bare_crowd_ms"] = bareSeconds / n * 1e3;
    state.counters["x_bare_crowd"] = Median(ratios);
    state.counters["x_bare_crowd_lo"] = *lo;
    state.counters["x_bare_crowd_hi"] = *hi;
    state.counters["x_total"] = gameSeconds / bareSeconds;
    state.counters["in_flight"] = flying / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    // The measured frames still meet enemies for the first time (a range's first hold of one
    // enemy, a buffer's new high-water mark): one-off allocations that are warm-up too. After a
    // further stretch of the same fight every enemy has been met, and the steady window counts.
    for (int f = 0; f < kLaterFrames; ++f) fight.Frame();
    const std::uint64_t laterBefore = bench::AllocationCount();
    double flyingLater = 0;
    for (int f = 0; f < kLaterFrames; ++f) {
        fight.Frame();
        flyingLater += fight.Flying();
    }
    const std::uint64_t allocationsLater = bench::AllocationCount() - laterBefore;
    state.counters["in_flight_steady"] = flyingLater / kLaterFrames;
    state.counters["allocs_per_frame_steady"] = static_cast<double>(allocationsLater) / kLaterFrames;
    int created = 0;
    for (const AmmoPool* p : fight.pools) created += p->Created();
    state.counters["projectiles_made"] = created;
}

BENCHMARK(BM_HeroSiegeFighting)->Iterations(kMeasuredFrames / kChunkFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
