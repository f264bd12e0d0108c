#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

constexpr int kTweens = 10000;
constexpr float kLong = 1e6f;  // none ends while measured

// One tween update of 10,000 running float tweens (getter/setter pairs).
void BM_Advance10kValueTweens(benchmark::State& state) {
    Engine engine;
    engine.LoadEmptyScene("Bench");
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kLong);
    auto& system = engine.System<TweenSystem>();
    engine.StepFrames(2);  // all started
    for (auto _ : state) {
        system.TweenUpdate(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(system.ActiveCount());
}
BENCHMARK(BM_Advance10kValueTweens)->Unit(benchmark::kMicrosecond);

// The same with transform tweens: moves, scales and punches on 10,000 objects.
void BM_Advance10kTransformTweens(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = scene.CreateObject("O").GetTransform();
        switch (i % 3) {
        case 0: TransformTweens::Move(t, {1, 2, 3}, kLong); break;
        case 1: TransformTweens::Scale(t, 2.0f, kLong).SetUpdate(true); break;
        default: TransformTweens::PunchPosition(t, {0, 1, 0}, kLong, 4, 0.5f); break;
        }
    }
    auto& system = engine.System<TweenSystem>();
    engine.StepFrames(2);
    for (auto _ : state) system.TweenUpdate(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(system.ActiveCount());
}
BENCHMARK(BM_Advance10kTransformTweens)->Unit(benchmark::kMicrosecond);

// Made, run to the end and swept: the cost of short-lived tweens (a frame of 10,000 new ones).
void BM_Create10kShortTweens(benchmark::State& state) {
    Engine engine;
    engine.LoadEmptyScene("Bench");
    float v = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        engine.StepFrames(1);
    }
    benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_Create10kShortTweens)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bulwark
