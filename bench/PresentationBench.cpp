#include <benchmark/benchmark.h>

#include "SiegeLevel.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "hud/DamagePresenter.h"
#include "hud/EnemyMarkersCreator.h"
#include "hud/HealthPresenterWorldSpace.h"
#include "hud/UIFloatText.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "waves/Portal.h"

namespace bulwark {
namespace {

// A 500-enemy wave on Level 1 just out of its portals, each enemy with its health bar and its
// border marker, hit often enough that about 100 damage numbers are in flight at any moment
// (a number flies 0.75 s, so 100 in flight is one hit every 0.45 frames). The same wave is
// measured twice, one after the other: once as the game shows it, once with the bars, numbers
// and markers switched off (the same hits land, the same crowd walks). The difference is the
// presentation's own share of the frame, set against the frame without it.
constexpr int kEnemies = 500;
constexpr int kWarmUpFrames = 420;
constexpr int kMeasuredFrames = 300;
constexpr float kHitsPerFrame = 100.0f / 45.0f;

const char* KindOf(int i) {
    const int k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

struct Wave : bench::SiegeLevel {
    std::vector<EnemyController*> enemies;
    float owedHits = 0;
    size_t nextTarget = 0;

    bool Spawn() {
        Scene& scene = engine->ActiveScene();
        std::vector<Vector3> portals;
        for (const char* p : {"Portals/PortalWest", "Portals/PortalCenter", "Portals/PortalEast"})
            portals.push_back(scene.Find(p)->GetComponent<Portal>()->SpawnPoint().Position());
        NavigationSystem& nav = engine->System<NavigationSystem>();
        std::vector<std::pair<float, Vector3>> places;
        for (float z = -38; z <= 0; z += 1)
            for (float x = -38; x <= 38; x += 1) {
                auto p = nav.SamplePosition({x, 0, z}, 0.05f);
                if (!p) continue;
                float d = 1e9f;
                for (const Vector3& portal : portals) d = std::min(d, (*p - portal).SqrMagnitude());
                places.emplace_back(d, *p);
            }
        std::stable_sort(places.begin(), places.end(), [](auto& a, auto& b) { return a.first < b.first; });
        if (places.size() < static_cast<size_t>(kEnemies)) return false;
        for (int i = 0; i < kEnemies; ++i) {
            EnemyController& e = *scene.Find(KindOf(i))->GetComponent<EnemyPool>()->Get();
            e.ChangeHealth(1'000'000'000);  // hit all the time, never killed
            e.ChangeDamage(10);
            e.SetPosition(places[static_cast<size_t>(i)].second);
            e.BecameVisible();
            e.ChooseTarget();
            enemies.push_back(&e);
        }
        return true;
    }

    // Bars, numbers and markers off; the hits and everything else stay.
    void WithoutPresentation() {
        for (EnemyController* e : enemies) {
            if (auto* bar = e->GetComponent<HealthPresenterWorldSpace>()) bar->SetEnabled(false);
            if (auto* numbers = e->GetComponent<DamagePresenter>()) {
                numbers->_floatTextPresenter = nullptr;
                numbers->_floatTextTemplate = nullptr;  // nor made on the first hit
            }
            if (GameObject* canvas = e->GetGameObject().Find("HealthBar")) canvas->SetActive(false);
        }
        engine->ActiveScene().Find("LevelHud/Canvas/Gameplay/Markers")->SetActive(false);
    }

    void Hit() {
        for (owedHits += kHitsPerFrame; owedHits >= 1; owedHits -= 1) {
            EnemyController* e = enemies[nextTarget++ % enemies.size()];
            const float spread = static_cast<float>(nextTarget % 11) / 10.0f;
            e->DamageReciever()->TakeDamage(DamageInfo(nullptr, 7, spread));
        }
    }

    void Frame() {
        Hit();
        engine->Tick();
    }

    int NumbersInFlight() const {
        int flying = 0;
        for (EnemyController* e : enemies)
            for (UIFloatText* t : e->GetGameObject().GetComponentsInChildren<UIFloatText>())
                if (t->IsTweening()) ++flying;
        return flying;
    }
};

std::map<bool, double>& FrameSeconds() {
    static std::map<bool, double> seconds;
    return seconds;
}

void BM_SiegeFramePresentation(benchmark::State& state) {
    const bool shown = state.range(0) != 0;
    Wave wave;
    if (!wave.Load() || !wave.Spawn()) {
        state.SkipWithError("Level 1 did not load or has no room for the wave");
        return;
    }
    if (!shown) wave.WithoutPresentation();
    for (int f = 0; f < kWarmUpFrames; ++f) wave.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) wave.Frame();
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(state.iterations());
    FrameSeconds()[shown] = perFrame;
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["numbers_in_flight"] = wave.NumbersInFlight();
    if (auto* creator = wave.engine->ActiveScene().Find("LevelHud/Canvas/Gameplay/Markers")->GetComponent<EnemyMarkersCreator>())
        state.counters["markers"] = static_cast<double>(creator->Markers().size());
    auto bare = FrameSeconds().find(false);
    if (shown && bare != FrameSeconds().end() && bare->second > 0)
        state.counters["presentation_x_simulation"] = (perFrame - bare->second) / bare->second;
}

// The frame without the presentation first, so the one with it can be set against it.
BENCHMARK(BM_SiegeFramePresentation)
    ->ArgName("shown")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// What one hit costs outside the frame, with every listener of the enemy's Damaged: an enemy's
// first hit makes its bar and numbers, later ones only print. first_hit_us is the mean over the
// wave's first hits, later_hit_us over a second round.
void BM_EnemyFirstHit(benchmark::State& state) {
    Wave wave;
    if (!wave.Load() || !wave.Spawn()) {
        state.SkipWithError("Level 1 did not load or has no room for the wave");
        return;
    }
    wave.engine->StepFrames(1);
    const auto round = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (EnemyController* e : wave.enemies) e->DamageReciever()->TakeDamage(DamageInfo(nullptr, 7, 0.5f));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kEnemies;
    };
    double first = 0, later = 0;
    for (auto _ : state) {
        first = round();
        later = round();
    }
    state.counters["first_hit_us"] = first * 1e6;
    state.counters["later_hit_us"] = later * 1e6;
}
BENCHMARK(BM_EnemyFirstHit)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
