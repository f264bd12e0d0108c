#include <benchmark/benchmark.h>

#include <ctime>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/Gl.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark {
namespace {

// Level 1 at 540 x 960 on whatever OpenGL ES the machine has (Mesa's software renderer here),
// with a wave of N enemies walking on the castle (goblins, orcs and trolls, unbreakable
// buildings). One iteration is one whole frame: the simulation's tick, the renderer's gathering
// and submitting, and the wait for the picture to be finished. Draw calls should not grow with
// N: every primitive is one instanced draw.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kWarmUpFrames = 240;

// This thread's own CPU time: a software GL driver's vertex work runs on it, its rasterising on
// threads of its own.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

const char* KindOf(int i) {
    const int k = i % 20;
    return k < 10 ? "Pools/Goblins" : k < 17 ? "Pools/Orcs" : "Pools/Trolls";
}

void BM_RenderSiege(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OffscreenContext context;
    std::string error;
    if (!context.Create(kWidth, kHeight, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    EnemyController::ResetStaticEvents();
    MemoryPrefsStore prefs;
    auto engine = std::make_unique<Engine>();
    engine->SetPrefsStore(&prefs);
    engine->System<ScreenSystem>().SetResolution(kWidth, kHeight);
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(*engine, 1, errors)) {
        state.SkipWithError("Level 1 did not load");
        return;
    }
    engine->StepFrames(1);
    Castle* castle = engine->ActiveScene().Find("Castle")->GetComponent<Castle>();
    for (Building* b : castle->Buildings()) b->DamageReciever()->ChangeHealth(1'000'000'000);
    // Spread over the field between the portals and the castle, 1.2 units apart.
    auto& nav = engine->System<NavigationSystem>();
    int placed = 0;
    for (float z = -34; z <= 6 && placed < n; z += 1.2f)
        for (float x = -38; x <= 38 && placed < n; x += 1.2f) {
            auto p = nav.SamplePosition({x, 0, z}, 0.05f);
            if (!p) continue;
            EnemyController& e = *engine->ActiveScene().Find(KindOf(placed))->GetComponent<EnemyPool>()->Get();
            e.ChangeHealth(50);
            e.ChangeDamage(10);
            e.SetPosition(*p);
            e.BecameVisible();
            e.ChooseTarget();
            ++placed;
        }
    if (placed < n) {
        state.SkipWithError("Level 1 has no room for the wave");
        return;
    }
    engine->StepFrames(kWarmUpFrames);
    double simulation = 0, submit = 0, submitCpu = 0, collect = 0, finish = 0, calls = 0, instances = 0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine->Tick();
        const auto t1 = Clock::now();
        const double cpu0 = ThreadCpuMs();
        renderer.Render(*engine, kWidth, kHeight);
        submitCpu += ThreadCpuMs() - cpu0;
        collect += renderer.Stats().collectMilliseconds;
        const auto t2 = Clock::now();
        glFinish();
        const auto t3 = Clock::now();
        simulation += std::chrono::duration<double, std::milli>(t1 - t0).count();
        submit += std::chrono::duration<double, std::milli>(t2 - t1).count();
        finish += std::chrono::duration<double, std::milli>(t3 - t2).count();
        calls += renderer.Stats().drawCalls;
        instances += static_cast<double>(renderer.Stats().meshInstances);
    }
    const double frames = static_cast<double>(state.iterations());
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["draw_calls"] = calls / frames;
    state.counters["instances"] = instances / frames;
    state.counters["simulation_ms"] = simulation / frames;
    state.counters["render_ms"] = submit / frames;         // wall time of gathering and submitting
    state.counters["render_cpu_ms"] = submitCpu / frames;  // this thread's CPU in it (with the driver's vertex work)
    state.counters["collect_ms"] = collect / frames;       // the scene walk alone
    state.counters["gpu_wait_ms"] = finish / frames;
    state.counters["fps"] = frames / wall;
    state.counters["render_cpu_over_sim"] = simulation > 0 ? submitCpu / simulation : 0;
    engine.reset();
    EnemyController::ResetStaticEvents();
}

BENCHMARK(BM_RenderSiege)->ArgName("enemies")->Arg(100)->Arg(500)->Arg(2000)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
