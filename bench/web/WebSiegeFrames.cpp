// The browser build's frame cost: the game side of the siege benchmark (bench/SiegeBench.cpp,
// BM_SiegeInterleaved, packed) as a plain program, since Google Benchmark is not built for WebAssembly.
// A wave of N enemies on Level 1, packed a unit apart nearest the portals, each walking to its
// nearest building and punching it (the buildings unbreakable); after a warm-up in which the
// front reaches the castle, 300 frames are timed. Run in node:
//   node --no-experimental-fetch web/run-node.mjs build-web/bulwark_web_bench.js -- [N...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "waves/Portal.h"

namespace bulwark {
namespace {

constexpr int kWarmUpFrames = 420;
constexpr int kMeasuredFrames = 300;
constexpr float kSpacing = 1.0f;

const char* KindOf(int i) {
    const int k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

double FrameMs(int n) {
    EnemyController::ResetStaticEvents();
    MemoryPrefsStore prefs;
    auto engine = std::make_unique<Engine>();
    engine->SetPrefsStore(&prefs);
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(*engine, 1, errors)) return -1;
    Scene& scene = engine->ActiveScene();
    Castle* castle = scene.Find("Castle")->GetComponent<Castle>();
    engine->StepFrames(1);
    for (Building* b : castle->Buildings()) b->DamageReciever()->ChangeHealth(1'000'000'000);

    std::vector<Vector3> portals;
    for (const char* p : {"Portals/PortalWest", "Portals/PortalCenter", "Portals/PortalEast"})
        portals.push_back(scene.Find(p)->GetComponent<Portal>()->SpawnPoint().Position());
    std::vector<std::pair<float, Vector3>> places;
    NavigationSystem& nav = engine->System<NavigationSystem>();
    for (float z = -38; z <= 0; z += kSpacing)
        for (float x = -38; x <= 38; x += kSpacing) {
            auto p = nav.SamplePosition({x, 0, z}, 0.05f);
            if (!p) continue;
            float d = 1e9f;
            for (const Vector3& portal : portals) d = std::min(d, (*p - portal).SqrMagnitude());
            places.emplace_back(d, *p);
        }
    std::stable_sort(places.begin(), places.end(), [](auto& a, auto& b) { return a.first < b.first; });
    if (static_cast<int>(places.size()) < n) return -1;
    for (int i = 0; i < n; ++i) {
        EnemyController& e = *scene.Find(KindOf(i))->GetComponent<EnemyPool>()->Get();
        e.ChangeHealth(50);
        e.ChangeDamage(10);
        e.SetPosition(places[static_cast<size_t>(i)].second);
        e.BecameVisible();
        e.ChooseTarget();
    }
    engine->StepFrames(kWarmUpFrames);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kMeasuredFrames; ++f) engine->Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.reset();
    EnemyController::ResetStaticEvents();
    return seconds / kMeasuredFrames * 1e3;
}

}  // namespace
}  // namespace bulwark

int main(int argc, char** argv) {
    // The engine reads no content folder unless told; the module's is preloaded at /content.
    bulwark::SetEngineContentDirectory(std::filesystem::path(BULWARK_SOURCE_DIR) / "content");
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {100, 500, 2000};
    for (int n : counts) {
        const double ms = bulwark::FrameMs(n);
        if (ms < 0) std::printf("enemies=%d: Level 1 did not load or has no room\n", n);
        else std::printf("enemies=%d frame_ms=%.3f us_per_enemy=%.2f\n", n, ms, ms * 1e3 / n);
    }
    return 0;
}
