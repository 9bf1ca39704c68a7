#include <benchmark/benchmark.h>

#include "BusyBattle.h"
#include "platform/Engine.h"
#include "play/Renderer.h"

namespace qm {
namespace {

// Drawing one frame of a busy co-operative battle (a filled board, enemies, shots and numbers in
// flight) into a window-sized picture in memory, with the renderer the window gets: an accelerated one
// counts only the time to build the list and hand it over; SDL_RENDER_DRIVER=software counts the pixels.
void BM_RenderBattleFrame(benchmark::State& state) {
    auto player = bench::StartBusyBattle(45 * 40);
    play::Renderer renderer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    renderer.Draw();  // texts are made once
    for (auto _ : state) {
        state.PauseTiming();
        player->Act();
        Engine::Step();
        state.ResumeTiming();
        renderer.Draw();
    }
    Engine::Reset();
}
BENCHMARK(BM_RenderBattleFrame)->Args({405, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
