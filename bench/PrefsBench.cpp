#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark {
namespace {

// A store in its own temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bulwark-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        opened_ = SqlitePrefsStore::Open(folder_ / "prefs.sqlite3");
    }
    ~BenchStore() {
        opened_.store.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    SqlitePrefsStore* Get() { return opened_.store.get(); }
    const std::string& Error() const { return opened_.error; }

private:
    std::filesystem::path folder_;
    PrefsOpenResult opened_;
};

// One committed write (a new value each time, so none is skipped) and its read back.
void BM_SetIntThenGetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        bench.Get()->SetInt("wallet", ++value);
        benchmark::DoNotOptimize(bench.Get()->GetInt("wallet", 0));
    }
}
BENCHMARK(BM_SetIntThenGetInt);

// Reads served from the in-memory copy, among a realistic number of keys.
void BM_GetIntCached(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    for (int i = 0; i < 64; ++i) bench.Get()->SetInt("item" + std::to_string(i) + "_upgrade_times", i);
    bench.Get()->SetInt("wallet", 1250);
    for (auto _ : state) benchmark::DoNotOptimize(bench.Get()->GetInt("wallet", 0));
}
BENCHMARK(BM_GetIntCached);

}  // namespace
}  // namespace bulwark
