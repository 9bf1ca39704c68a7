#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/SqlitePrefs.h"
#include "progression/RecordKeys.h"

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

// A record with every key the game writes, texts at a long length (a full inventory and its
// equip texts, every order id kept).
void WriteFullRecord(const fs::path& dir) {
    SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = dir});
    prefs.Begin();
    for (const RecordKeys::Entry& entry : RecordKeys::All()) {
        switch (entry.kind) {
            case RecordKeys::Kind::Int:
                prefs.Set(entry.key, 1000);
                break;
            case RecordKeys::Kind::Float:
                prefs.Set(entry.key, 600.0f);
                break;
            case RecordKeys::Kind::String:
                prefs.Set(entry.key, std::string(120, '7'));
                break;
        }
    }
    prefs.Set("CREDITED_ORDER_IDS", std::string(4000, '9'));
    prefs.Commit();
}

// A start's open of a full record: the whole-file check, the key's check and the statements.
void BM_OpenFullRecord(benchmark::State& state) {
    BenchRecord record;
    WriteFullRecord(record.dir);
    for (auto _ : state) {
        SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = record.dir});
        benchmark::DoNotOptimize(prefs.IsOpen());
    }
}
BENCHMARK(BM_OpenFullRecord)->Unit(benchmark::kMicrosecond);

// The file checks alone on the same record: 0 the quick check, 1 the whole check the open runs.
void BM_CheckFullRecord(benchmark::State& state) {
    BenchRecord record;
    WriteFullRecord(record.dir);
    sqlite3* db = nullptr;
    sqlite3_open_v2((record.dir / SqlitePrefs::kDefaultFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sql = state.range(0) == 0 ? "PRAGMA quick_check" : "PRAGMA integrity_check";
    for (auto _ : state) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    state.counters["file_bytes"] =
        static_cast<double>(fs::file_size(record.dir / SqlitePrefs::kDefaultFileName));
}
BENCHMARK(BM_CheckFullRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
