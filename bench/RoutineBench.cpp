#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"

namespace bulwark {
namespace {

class Host : public Component {
public:
    Routine EveryFrame() {
        for (;;) co_await NextFrame{};
    }
    Routine EverySecond() {
        for (;;) co_await WaitForSeconds{1.0f};
    }
};

// One tick that resumes `range(0)` routines, each waiting one frame, spread over 100 owners.
void BM_RoutinesResumedInOneTick(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    std::vector<Host*> hosts;
    for (int i = 0; i < 100; ++i) hosts.push_back(&scene.CreateObject("Host").AddComponent<Host>());
    for (std::int64_t i = 0; i < state.range(0); ++i) hosts[i % hosts.size()]->StartCoroutine(hosts[0]->EveryFrame());
    engine.StepFrames(1);
    for (auto _ : state) engine.Tick();
    state.counters["per_routine"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesResumedInOneTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Routines that are checked but not resumed: a second-long wait costs only the clock test.
void BM_RoutinesWaitingInOneTick(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
    for (std::int64_t i = 0; i < state.range(0); ++i) host.StartCoroutine(host.EverySecond());
    for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_RoutinesWaitingInOneTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting a routine that ends at once, and one that waits and is stopped.
void BM_StartAndStopRoutine(benchmark::State& state) {
    Engine engine;
    Host& host = engine.LoadEmptyScene("Bench").CreateObject("Host").AddComponent<Host>();
    for (auto _ : state) {
        RoutineHandle h = host.StartCoroutine(host.EveryFrame());
        host.StopCoroutine(h);
    }
}
BENCHMARK(BM_StartAndStopRoutine);

}  // namespace
}  // namespace bulwark
