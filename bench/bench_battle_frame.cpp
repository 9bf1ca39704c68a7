#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "BusyBattle.h"
#include "platform/Engine.h"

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

// A co-operative battle played by the greedy bot, measured once its board has filled up.
void BM_BattleFrame(benchmark::State& state) {
    auto policy = bench::StartBusyBattle(45 * 60);  // a minute of play to reach a steady battle
    long long frameAllocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        policy->Act();  // the bot's own looking and thinking is not the game's frame
        long long before = g_allocations.load();
        Engine::Step();
        frameAllocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(frames));
    state.counters["battle_x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 45.0, benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_BattleFrame)->Iterations(45 * 60);

}  // namespace
}  // namespace qm
