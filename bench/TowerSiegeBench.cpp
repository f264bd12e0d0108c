#include <benchmark/benchmark.h>

#include "SiegeLevel.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/BuildingAttacker.h"
#include "castle/BuildingUpgrader.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {
namespace {

// A 500-enemy wave on Level 1 (enemies and buildings unbreakable, so the siege holds while it
// is measured), the whole frame with and without ten of the game's towers in front of the
// castle, each shooting volleys of three. One iteration is one frame after a warm-up in which
// the front reaches the towers.
constexpr int kEnemies = 500;
constexpr int kTowers = 10;
constexpr int kWarmUpFrames = 420;
constexpr int kMeasuredFrames = 300;

const char* KindOf(int i) {
    const int k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

struct Level : bench::SiegeLevel {
    std::vector<BuildingAttacker*> towers;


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
                ++made;
            }
    }
};

double& NoTowersFrame() {
    static double seconds = 0;
    return seconds;
}

void Measure(benchmark::State& state, bool withTowers) {
    Level level;
    if (!level.Load() || (withTowers && !level.AddTowers())) {
        state.SkipWithError("Level 1 or the tower template did not load");
        return;
    }
    level.SpawnWave();
    level.engine->StepFrames(kWarmUpFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) level.engine->Tick();
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = perFrame * 1e3;
    if (!withTowers) {
        NoTowersFrame() = perFrame;
        return;
    }
    int attacking = 0;
    for (BuildingAttacker* t : level.towers) attacking += t->IsAttacking() ? 1 : 0;
    state.counters["towers_attacking"] = attacking;
    if (NoTowersFrame() > 0) state.counters["x_without_towers"] = perFrame / NoTowersFrame();
}

void BM_SiegeWithoutTowers(benchmark::State& state) { Measure(state, false); }
void BM_SiegeWithTenTowers(benchmark::State& state) { Measure(state, true); }

// In this order, so the towers' frame is set against the one measured just before.
BENCHMARK(BM_SiegeWithoutTowers)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiegeWithTenTowers)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
