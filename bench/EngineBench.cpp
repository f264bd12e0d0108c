#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

class EmptyUpdate : public Component {
public:
    void Update() override {}
};

// Seconds per item, shown as ns per component.
benchmark::Counter PerItem(benchmark::State& state, std::int64_t items) {
    return benchmark::Counter(static_cast<double>(state.iterations() * items),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One engine tick over `range(0)` objects, each with one component that has an empty Update.
void BM_EngineTickEmptyUpdates(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    const auto count = state.range(0);
    for (std::int64_t i = 0; i < count; ++i) scene.CreateObject("Unit").AddComponent<EmptyUpdate>();
    engine.StepFrames(1);  // every Start done
    for (auto _ : state) engine.Tick();
    if (count > 0) state.counters["per_component"] = PerItem(state, count);
}
BENCHMARK(BM_EngineTickEmptyUpdates)->Arg(0)->Arg(10000);

// The same components packed onto 100 objects, as a crowd of multi-part enemies would be.
void BM_EngineTickEmptyUpdatesPacked(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    const auto count = state.range(0);
    for (std::int64_t i = 0; i < 100; ++i) {
        GameObject& obj = scene.CreateObject("Unit");
        for (std::int64_t k = 0; k < count / 100; ++k) obj.AddComponent<EmptyUpdate>();
    }
    engine.StepFrames(1);
    for (auto _ : state) engine.Tick();
    state.counters["per_component"] = PerItem(state, count);
}
BENCHMARK(BM_EngineTickEmptyUpdatesPacked)->Arg(10000);

// Spawning and destroying an object with one component, a full lifecycle per iteration.
void BM_SpawnAndDestroy(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    for (auto _ : state) {
        GameObject& obj = scene.CreateObject("Shot");
        obj.AddComponent<EmptyUpdate>();
        Destroy(obj);
        engine.Tick();
    }
}
BENCHMARK(BM_SpawnAndDestroy);

}  // namespace
}  // namespace bulwark
