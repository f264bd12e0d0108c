#include <benchmark/benchmark.h>

#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

constexpr int kAnimators = 1000;

// One animation update of 1,000 heroes (the six-layer hero controller): walking, attacking
// on their weapon's layer, with events firing into no handler.
void BM_Advance1000SixLayerAnimators(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    auto& system = engine.System<AnimationSystem>();
    auto loaded = system.LoadController("Player");
    if (!loaded.controller) {
        state.SkipWithError("content/animators/Player.json did not load");
        return;
    }
    const int move = Animator::StringToHash("Move");
    const int speed = Animator::StringToHash("Speed");
    const int attack = Animator::StringToHash("Attack");
    for (int i = 0; i < kAnimators; ++i) {
        auto& a = scene.CreateObject("Hero").AddComponent<Animator>(
            [&](Animator& an) { an.controller.controller = loaded.controller; });
        a.SetBool(move, i % 2 == 0);
        a.SetFloat(speed, 0.1f * static_cast<float>(i % 10));
        a.SetBool(attack, true);
        for (int l = 1; l < 6; ++l) a.SetLayerWeight(l, l == 1 + i % 3 ? 1.0f : (l == 4 ? 0.5f : 0.0f));
    }
    LogCapture quiet;  // events with no receiver warn once per animator
    engine.StepFrames(30);
    for (auto _ : state) system.FrameUpdate(1.0f / 60);
    state.counters["animators"] = static_cast<double>(system.AnimatorCount());
}
BENCHMARK(BM_Advance1000SixLayerAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bulwark
