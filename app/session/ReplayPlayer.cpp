/*
 * Turns a battle's recorded input list back into queued events and key presses, a frame for each
 * call. Start restores the recorded values and loads the scene, so it has to come before
 * QueueNextFrame, which walks the list once with a cursor that never goes back.
 */
#include "session/ReplayPlayer.h"

#include "battle/HotKeys.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"

namespace qm::session {

void ReplayPlayer::Start() {
    replay_.Restore();
    SceneManager::LoadSceneImmediate(replay_.scene);
    frame_ = 0;
    next_ = 0;
}

bool ReplayPlayer::QueueNextFrame() {
    if (frame_ >= replay_.frames) return false;
    // Counted up first, so the first call gives frame 1. Inputs must be sorted by frame, none
    // below 1: an entry that never matches would hold back all after it.
    ++frame_;
    for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame == frame_; ++next_) {
        const BattleReplay::Input& in = replay_.inputs[next_];
        using Kind = BattleReplay::Input::Kind;
        switch (in.kind) {
            case Kind::Key:
                HotKeys::Press(in.key);
                break;
            case Kind::Down:
                Input::Queue(Input::EventType::PointerDown, {in.x, in.y});
                break;
            case Kind::Move:
                Input::Queue(Input::EventType::PointerMove, {in.x, in.y});
                break;
            case Kind::Up:
                Input::Queue(Input::EventType::PointerUp, {in.x, in.y});
                break;
            case Kind::BackDown:
                Input::Queue(Input::EventType::KeyDown, {0.0f, 0.0f});
                break;
            case Kind::BackUp:
                Input::Queue(Input::EventType::KeyUp, {0.0f, 0.0f});
                break;
        }
    }
    return true;
}

}  // namespace qm::session
