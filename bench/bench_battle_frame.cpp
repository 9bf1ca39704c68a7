#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "BusyBattle.h"
#include "battle/EnemyAI.h"
#include "battle/MyDeckAI.h"
#include "platform/Engine.h"
#include "sim/BattleRun.h"
#include "sim/SimOptions.h"

// Every heap allocation of the process is counted, so a benchmark can show what a frame costs.
// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace qm {
namespace {

// A frame of a co-operative battle played by the greedy bot, after range(0) seconds of play: 60 for
// an early stage, 560 for a late one (seed 1 ends at stage 21, after 677 s). range(1) 1 runs it
// headless, as the simulator does.
void BM_BattleFrame(benchmark::State& state) {
    auto policy = bench::StartBusyBattle(static_cast<int>(45 * state.range(0)), state.range(1) != 0);
    // What the frame has to work on: a late frame costs more because these are more.
    state.counters["units"] = static_cast<double>(Engine::FindObjectsOfType<MyDeckAI>().size());
    state.counters["enemies"] = static_cast<double>(Engine::FindObjectsOfType<EnemyAI>().size());
    long long frameAllocations = 0;
    long long allocatingFrames = 0;
    long long frames = 0;
    for (auto _ : state) {
        policy->Act();  // the bot's own looking and thinking is not the game's frame
        long long before = g_allocations.load();
        Engine::Step();
        long long made = g_allocations.load() - before;
        frameAllocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(frames));
    // The frames that allocate at all: those in which something new is made (an enemy spawns, a
    // unit is summoned or merged, a touch lands); the rest allocate nothing.
    state.counters["allocating_frames"] =
        benchmark::Counter(static_cast<double>(allocatingFrames) / static_cast<double>(frames));
    state.counters["battle_x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 45.0, benchmark::Counter::kIsRate);
    // A frame's time for each unit on the board: a late frame should cost no more than twice an
    // early one by this measure.
    state.counters["s_per_unit"] = benchmark::Counter(
        state.counters["units"], benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"after_s", "headless"})
    ->Args({60, 0})
    ->Args({560, 0})
    ->Args({60, 1})
    ->Args({560, 1})
    ->Iterations(45 * 30);

// A whole greedy co-operative battle of seed 1 as `quellmark sim` runs it, in this process.
void BM_WholeBattle(benchmark::State& state) {
    sim::SimOptions options;
    options.policy = "greedy";
    double battleSeconds = 0.0;
    for (auto _ : state) {
        auto outcome = sim::BattleRun::Run(options, 1, nullptr);
        battleSeconds += outcome.summary["battle_seconds"].get<double>();
    }
    state.counters["battle_x_realtime"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

// Starting `quellmark sim` for a battle cut off at once: what every run pays before its battle.
void BM_ProcessStart(benchmark::State& state) {
    std::error_code ec;
    std::string program =
        (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "quellmark").string();
    char* argv[] = {program.data(), const_cast<char*>("sim"), const_cast<char*>("--max-seconds"),
                    const_cast<char*>("0.001"), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start quellmark");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qm
