#include <benchmark/benchmark.h>

#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"

namespace qm {
namespace {

// Building a whole battle scene with every pool's copies, as a change of scene does.
void BM_LoadBattleScene(benchmark::State& state) {
    Engine::Reset();
    RegisterGameScenes();
    BuildGameWideObjects();
    for (auto _ : state) SceneManager::LoadSceneImmediate("Game_Team");
    Engine::Reset();
}
BENCHMARK(BM_LoadBattleScene);

// A frame of a running battle with the given number of damage numbers handed out in it.
void BM_FrameWithDamageNumbers(benchmark::State& state) {
    Engine::Reset();
    RegisterGameScenes();
    BuildGameWideObjects();
    SceneManager::LoadSceneImmediate("Game_Team");
    Engine::RunSeconds(3.0f);
    GameManager* game = GameManager::_incetance;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) game->ShowDamageText({0.0f, 0.0f, 0.0f}, i, i % 2);
        Engine::Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
    GameManager::m_bGamePlay = false;
}
BENCHMARK(BM_FrameWithDamageNumbers)->Arg(10)->Arg(60);

}  // namespace
}  // namespace qm
