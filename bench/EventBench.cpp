/*
 * Compares what one listener call costs when an Event is raised, depending on who owns the
 * listener and how it is bound. Each benchmark adds the same number of listeners up front, times
 * nothing but Raise, and divides the time by the calls made.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/events/Event.h"

namespace bulwark {
namespace {

class Counter : public Component {
public:
    int total = 0;
    void OnHit(int damage) { total += damage; }
};

// Same handler body as Counter, so a difference in the results comes from the owner, not the work.
struct PlainCounter {
    int total = 0;
    void OnHit(int damage) { total += damage; }
};

constexpr int kListeners = 8;

// Inverting the rate gives seconds per call: 1,000,000 raises make 8,000,000 calls, and 0.016 s
// for them shows as 2 ns.
benchmark::Counter PerListener(benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations() * kListeners),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Member-function listeners on live components: each raise checks each owner's life.
void BM_EventRaiseComponentMethods(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    Event<int> hit;
    for (int i = 0; i < kListeners; ++i) hit.Add(&scene.CreateObject("L").AddComponent<Counter>(), &Counter::OnHit);
    for (auto _ : state) hit.Raise(1);
    state.counters["per_listener"] = PerListener(state);
}
BENCHMARK(BM_EventRaiseComponentMethods);

// Lambda listeners owned by components.
void BM_EventRaiseComponentLambdas(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    Event<int> hit;
    for (int i = 0; i < kListeners; ++i) {
        Counter* c = &scene.CreateObject("L").AddComponent<Counter>();
        // The lambda captures a bare pointer; the owner passed beside it is what ties the listener
        // to the component.
        hit.Add(c, [c](int d) { c->total += d; });
    }
    for (auto _ : state) hit.Raise(1);
    state.counters["per_listener"] = PerListener(state);
}
BENCHMARK(BM_EventRaiseComponentLambdas);

// Plain owners (pools, data assets): no life to check.
void BM_EventRaisePlainMethods(benchmark::State& state) {
    Event<int> hit;
    PlainCounter counters[kListeners];
    for (auto& c : counters) hit.Add(&c, &PlainCounter::OnHit);
    for (auto _ : state) hit.Raise(1);
    // Uses a result after the loop so the compiler cannot discard the additions to it as dead.
    benchmark::DoNotOptimize(counters[0].total);
    state.counters["per_listener"] = PerListener(state);
}
BENCHMARK(BM_EventRaisePlainMethods);

}  // namespace
}  // namespace bulwark
