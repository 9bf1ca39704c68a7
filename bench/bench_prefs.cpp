#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/SqlitePrefs.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A record in its own temporary folder, removed afterwards.
struct BenchRecord {
    fs::path dir = fs::temp_directory_path() / ("quellmark-bench-" + std::to_string(::getpid()));
    BenchRecord() { fs::remove_all(dir); }
    ~BenchRecord() { fs::remove_all(dir); }
};

// One write as the game makes it: its own transaction, synced before it returns.
void BM_SqliteSetInt(benchmark::State& state) {
    BenchRecord record;
    SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = record.dir});
    int value = 0;
    for (auto _ : state) prefs.Set("MY_JEWEL", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt);

// One read, digest check included, from a record of a realistic size.
void BM_SqliteGetInt(benchmark::State& state) {
    BenchRecord record;
    SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = record.dir});
    for (int i = 0; i < 150; ++i) prefs.Set("RUNE_LEVEL_" + std::to_string(i), i);
    prefs.Set("MY_JEWEL", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.Get("MY_JEWEL"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt);

// The 17 s save of the two free-offer timers, as it was: each write its own transaction and sync.
void BM_TimerSaveKeyByKey(benchmark::State& state) {
    BenchRecord record;
    SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = record.dir});
    float left = 600.0f;
    for (auto _ : state) {
        left -= 17.0f;
        prefs.Set("FREE_PENTA_TIME", left);
        prefs.Set("FREE_KEY_TIME", left);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimerSaveKeyByKey);

// The same save as one transaction: one sync for both timers.
void BM_TimerSaveOneTransaction(benchmark::State& state) {
    BenchRecord record;
    SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = record.dir});
    float left = 600.0f;
    for (auto _ : state) {
        left -= 17.0f;
        prefs.Begin();
        prefs.Set("FREE_PENTA_TIME", left);
        prefs.Set("FREE_KEY_TIME", left);
        prefs.Commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimerSaveOneTransaction);

}  // namespace
}  // namespace qm
