#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/LevelBot.h"
#include "app/LevelObserver.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark {
namespace {

// Loading each level scene of the build over itself, as a retry does: the unload of the level
// played, then the build, the installers, every Awake, and the first frame (where the navmesh
// bakes and every Start runs).
void BM_LoadLevelScene(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    MemoryPrefsStore prefs;
    std::string name;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        engine->SetPrefsStore(&prefs);
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(*engine, index, errors)) {
            state.SkipWithError(("scene " + std::to_string(index) + " does not load").c_str());
            return;
        }
        engine->StepFrames(1);
        state.ResumeTiming();
        if (!SceneManager::LoadSceneNow(*engine, index, errors)) {
            state.SkipWithError(("scene " + std::to_string(index) + " does not load twice").c_str());
            return;
        }
        engine->StepFrames(1);
        state.PauseTiming();
        name = engine->ActiveScene().Name();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetLabel(name);
}
BENCHMARK(BM_LoadLevelScene)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot playing from the menu through the five ordinary levels (or an hour of game time):
// simulated seconds per wall second, and how far it got. Seed 3 is one with which the bot
// wins the first level.
void BM_BotPlaysTheOrdinaryLevels(benchmark::State& state) {
    for (auto _ : state) {
        MemoryPrefsStore prefs;
        EngineOptions options;
        options.seed = 3;
        Engine engine(options);
        engine.SetPrefsStore(&prefs);
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(engine, 0, errors)) {
            state.SkipWithError("the menu does not load");
            return;
        }
        LevelBot bot(5);
        LevelObserver observer;
        auto start = std::chrono::steady_clock::now();
        while (observer.LevelsWon() < 5 && engine.GetTime().scaledTime < 3600) {
            SyntheticInput& in = engine.System<InputSystem>().Feed();
            for (const RawInputEvent& e : bot.Decide(engine, observer)) {
                if (e.kind == RawInputEvent::Kind::PointerDown) in.PointerDown(e.position);
                else if (e.kind == RawInputEvent::Kind::PointerMove) in.PointerMove(e.position);
                else if (e.kind == RawInputEvent::Kind::PointerUp) in.PointerUp(e.position);
                else if (e.kind == RawInputEvent::Kind::KeyDown) in.KeyDown(e.key);
                else in.KeyUp(e.key);
            }
            engine.StepFrames(1);
            observer.Update(engine);
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["simulated_s"] = engine.GetTime().scaledTime;
        state.counters["sim_per_wall"] = engine.GetTime().scaledTime / wall;
        state.counters["levels_won"] = observer.LevelsWon();
        state.counters["waves"] = static_cast<double>(observer.Waves().size());
    }
}
BENCHMARK(BM_BotPlaysTheOrdinaryLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace bulwark
