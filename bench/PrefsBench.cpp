#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark {
namespace {

using BenchStore = bench::TempPrefsStore;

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

// One write made inside a transaction with a second key, as a purchase writes coins and level.
void BM_TwoWritesInOneTransaction(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        bench.Get()->BeginTransaction();
        bench.Get()->SetInt("wallet", ++value);
        bench.Get()->SetInt("sword_upgrade_times", value);
        bench.Get()->CommitTransaction();
    }
}
BENCHMARK(BM_TwoWritesInOneTransaction);

// A store of 1,000 keys, the size the backup figures are given for.
void FillThousandKeys(SqlitePrefsStore& store) {
    store.BeginTransaction();
    for (int i = 0; i < 1000; ++i) store.SetInt("item" + std::to_string(i) + "_upgrade_times", i);
    store.CommitTransaction();
}

// The time the frame that asks for the last-good copy (a wave's end) spends in Backup(): the
// copy itself is written on the backup thread, waited for outside the timing.
void BM_BackupRequestOfAThousandKeys(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    FillThousandKeys(*bench.Get());
    bench.Get()->Backup();
    bench.Get()->FinishBackup();
    for (auto _ : state) {
        bench.Get()->Backup();
        state.PauseTiming();
        if (!bench.Get()->FinishBackup()) state.SkipWithError("the backup failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackupRequestOfAThousandKeys)->Unit(benchmark::kMicrosecond);

// The whole copy on the backup thread: online backup, check, syncs and rename.
void BM_BackupWrittenOfAThousandKeys(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    FillThousandKeys(*bench.Get());
    for (auto _ : state) {
        bench.Get()->Backup();
        if (!bench.Get()->FinishBackup()) state.SkipWithError("the backup failed");
    }
}
BENCHMARK(BM_BackupWrittenOfAThousandKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bulwark
