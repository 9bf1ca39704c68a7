#pragma once

#include <memory>

#include "battle/GameManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "sim/Policy.h"

namespace qm::bench {

// A co-operative battle of seed 1 played by the greedy bot for warmupFrames, so that the board is
// full and enemies, shots and numbers are in flight; the bot is handed back to go on playing.
// headless: with nothing for a viewer, as the simulator runs it.
inline std::unique_ptr<sim::Policy> StartBusyBattle(int warmupFrames, bool headless = false) {
    Engine::Reset();
    Application::presentationShown = !headless;
    GameManager::m_bGamePlay = false;
    Random::InitState(1);
    RegisterGameScenes();
    BuildGameWideObjects();
    SceneManager::LoadSceneImmediate("Game_Team");
    auto player = sim::Policy::Make("greedy");
    for (int frame = 0; frame < warmupFrames; ++frame) {
        player->Act();
        Engine::Step();
    }
    return player;
}

}  // namespace qm::bench
