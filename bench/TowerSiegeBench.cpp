#include <benchmark/benchmark.h>

#include "BenchStats.h"
#include "SiegeLevel.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/BuildingAttacker.h"
#include "castle/BuildingUpgrader.h"
#include "castle/Castle.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/DetourNavBackend.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {
namespace {

// Two identical 500-enemy waves on Level 1 (enemies and buildings unbreakable, so the siege
// holds while it is measured), one of them with ten of the game's towers in front of the castle,
// each shooting volleys of three. After a warm-up in which the front reaches the towers, the two
// whole game frames take turns in chunks of frames (which one goes first alternates), so a
// machine busy with other work slows both alike: each pair of chunks gives one ratio of the
// frame with towers to the frame without.
constexpr int kEnemies = 500;
constexpr int kTowers = 10;
constexpr int kWarmUpFrames = 420;
constexpr int kChunkFrames = 20;
constexpr int kChunks = 32;  // pairs: 640 frames each way

const char* KindOf(int i) {
    const int k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

using bench::Median;
using bench::Since;

struct Level : bench::SiegeLevel {
    std::vector<BuildingAttacker*> towers;
    int hits = 0;  // taken by the wave since it appeared

    // Ten towers in a row across the field, every level a volley of three.
    bool AddTowers() {
        LoadErrors errors;
        const ContentTemplate* tower = engine->System<ContentLibrary>().Templates().Get("castle/Tower", errors);
        if (!tower) return false;
        Scene& scene = engine->ActiveScene();
        GameObject& row = scene.CreateObject("TowerRow");
        row.SetActive(false);  // the towers wake once their fields are set
        auto* upgrader = scene.Find("Castle/CastleUpgrader")->GetComponent<BuildingUpgrader>();
        for (int i = 0; i < kTowers; ++i) {
            GameObject& t = scene.Instantiate(*tower, &row);
            t.GetTransform().SetPosition({-22.5f + 5.0f * static_cast<float>(i), 0, -2});
            auto* attacker = t.GetComponent<BuildingAttacker>();
            attacker->_buildingUpgrader = upgrader;
            attacker->_maxTargetsAmount.assign(attacker->_maxTargetsAmount.size(), 3);
            towers.push_back(attacker);
        }
        row.SetActive(true);
        // Unbreakable like the castle's buildings, so all ten shoot while the siege is measured.
        for (BuildingAttacker* t : towers) t->DamageReciever()->ChangeHealth(1'000'000'000);
        return true;
    }

    void SpawnWave() {
        Scene& scene = engine->ActiveScene();
        NavigationSystem& nav = engine->System<NavigationSystem>();
        int made = 0;
        for (float z = -36; z <= -6 && made < kEnemies; z += 1.0f)
            for (float x = -30; x <= 30 && made < kEnemies; x += 1.0f) {
                auto p = nav.SamplePosition({x, 0, z}, 0.05f);
                if (!p) continue;
                EnemyController& e = *scene.Find(KindOf(made))->GetComponent<EnemyPool>()->Get();
                e.ChangeHealth(1'000'000'000);
                e.ChangeDamage(10);
                e.SetPosition(*p);
                e.BecameVisible();
                e.ChooseTarget();
                e.DamageReciever()->Damaged.Add([this](const DamageInfo&) { ++hits; });
                ++made;
            }
    }

    // Loaded, the wave out and warmed up; the other level's engine, made earlier, keeps its
    // enemies' static event listeners.
    bool Prepare(bool withTowers, bool first) {
        if (!Load(first) || (withTowers && !AddTowers())) return false;
        SpawnWave();
        engine->StepFrames(kWarmUpFrames);
        return true;
    }

    double CrowdStep() {
        return dynamic_cast<DetourNavBackend&>(engine->System<NavigationSystem>().Backend()).CrowdStepSeconds();
    }

    double Chunk(std::vector<double>& frames) {
        double sum = 0;
        for (int f = 0; f < kChunkFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            engine->Tick();
            const double s = Since(start);
            frames.push_back(s);
            sum += s;
        }
        return sum;
    }
};

// frame_ms is the frame with the towers, no_towers_frame_ms the one without; x_without_towers
// is the median of the pairs' ratios (lo and hi their spread), x_total the ratio of the sums;
// hits_per_frame counts the hits the wave takes with the towers.
void BM_SiegeTowersInterleaved(benchmark::State& state) {
    // Made one after the other: outside a frame the game reaches the engine made last.
    auto bareLevel = std::make_unique<Level>();
    const bool bareReady = bareLevel->Prepare(false, true);
    auto toweredLevel = std::make_unique<Level>();
    if (!bareReady || !toweredLevel->Prepare(true, false)) {
        state.SkipWithError("Level 1 or the tower template did not load");
        return;
    }
    Level& bare = *bareLevel;
    Level& towered = *toweredLevel;
    std::vector<double> bareFrames, toweredFrames, ratios;
    const int hitsBefore = towered.hits;
    const double bareStepBefore = bare.CrowdStep(), toweredStepBefore = towered.CrowdStep();
    int pair = 0;
    for (auto _ : state) {
        double b = 0, t = 0;
        if (pair++ % 2 == 0) {
            b = bare.Chunk(bareFrames);
            t = towered.Chunk(toweredFrames);
        } else {
            t = towered.Chunk(toweredFrames);
            b = bare.Chunk(bareFrames);
        }
        ratios.push_back(t / b);
    }
    double bareSum = 0, toweredSum = 0;
    for (double s : bareFrames) bareSum += s;
    for (double s : toweredFrames) toweredSum += s;
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    state.counters["frame_ms"] = toweredSum / static_cast<double>(toweredFrames.size()) * 1e3;
    state.counters["no_towers_frame_ms"] = bareSum / static_cast<double>(bareFrames.size()) * 1e3;
    state.counters["x_without_towers"] = Median(ratios);
    state.counters["x_without_towers_lo"] = *lo;
    state.counters["x_without_towers_hi"] = *hi;
    state.counters["x_total"] = toweredSum / bareSum;
    // The game's own crowd step inside those frames, each way: the towers leave it alone.
    state.counters["crowd_step_ms"] = (towered.CrowdStep() - toweredStepBefore) / static_cast<double>(toweredFrames.size()) * 1e3;
    state.counters["no_towers_crowd_step_ms"] = (bare.CrowdStep() - bareStepBefore) / static_cast<double>(bareFrames.size()) * 1e3;
    int attacking = 0;
    for (BuildingAttacker* t : towered.towers) attacking += t->IsAttacking() ? 1 : 0;
    state.counters["towers_attacking"] = attacking;
    // The overlapping pairs of the last physics step: the towers' ranges bring most of them.
    state.counters["contacts"] = static_cast<double>(towered.engine->System<PhysicsWorld>().ContactCount());
    state.counters["contacts_without_towers"] = static_cast<double>(bare.engine->System<PhysicsWorld>().ContactCount());
    state.counters["hits_per_frame"] = static_cast<double>(towered.hits - hitsBefore) / static_cast<double>(toweredFrames.size());
    state.counters["hits_without_towers"] = bare.hits;
}

BENCHMARK(BM_SiegeTowersInterleaved)->Iterations(kChunks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
