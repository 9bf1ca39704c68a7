#include <benchmark/benchmark.h>

#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "play/Renderer.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "sim/Policy.h"

namespace qm {
namespace {

// Drawing one frame of a busy co-operative battle (a filled board, enemies, shots and numbers in
// flight) with the software renderer into a window-sized picture in memory.
void BM_RenderBattleFrame(benchmark::State& state) {
    Engine::Reset();
    GameManager::m_bGamePlay = false;
    Random::InitState(1);
    RegisterGameScenes();
    BuildGameWideObjects();
    SceneManager::LoadSceneImmediate("Game_Team");
    auto player = sim::Policy::Make("greedy");
    for (int frame = 0; frame < 45 * 40; ++frame) {
        player->Act();
        Engine::Step();
    }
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
