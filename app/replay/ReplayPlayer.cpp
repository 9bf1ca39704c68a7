/*
 * Rebuilds the starting point of a kept battle and feeds its inputs to the engine frame by frame.
 * Start must run before the first StepOnce. The player holds only a reference to the replay, which
 * therefore has to outlive it.
 */
#include "replay/ReplayPlayer.h"

#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "play/HotKeys.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"

namespace qm::replay {

void ReplayPlayer::Start() {
    Engine::Reset();
    PlayerPrefs::Reset();
    GameManager::m_bGamePlay = false;
    RegisterGameScenes();
    // The result screen leads to the lobby, which a battle played again does not need.
    SceneManager::Register("Lobby", [] {});
    BuildGameWideObjects();
    // Comes after the game-wide objects are built and directly before the scene is, the point at
    // which Capture ran. Any change the setup made to the random state, clock or tables is
    // overwritten here.
    replay_.Restore();
    SceneManager::LoadSceneImmediate(replay_.scene);
    frame_ = 0;
    next_ = 0;
}

bool ReplayPlayer::StepOnce() {
    if (frame_ >= replay_.frames) return false;
    ++frame_;
    // Gives all inputs of this frame in their recorded order, before Engine::Step runs it. With
    // inputs at frames 1, 3 and 3, the second call gives none and the third gives two.
    for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame == frame_; ++next_) {
        const BattleReplay::Input& in = replay_.inputs[next_];
        if (in.kind == "key") {
            play::HotKeys::Press(in.key);
        } else if (in.kind == "down") {
            Input::Queue(Input::EventType::PointerDown, {in.x, in.y});
        } else if (in.kind == "move") {
            Input::Queue(Input::EventType::PointerMove, {in.x, in.y});
        } else if (in.kind == "up") {
            Input::Queue(Input::EventType::PointerUp, {in.x, in.y});
        } else if (in.kind == "back down") {
            Input::Queue(Input::EventType::KeyDown, {0.0f, 0.0f});
        } else if (in.kind == "back up") {
            Input::Queue(Input::EventType::KeyUp, {0.0f, 0.0f});
        }
    }
    Engine::Step();
    return true;
}

}  // namespace qm::replay
