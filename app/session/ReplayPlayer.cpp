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
    ++frame_;
    for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame == frame_; ++next_) {
        const BattleReplay::Input& in = replay_.inputs[next_];
        if (in.kind == "key") {
            HotKeys::Press(in.key);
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
    return true;
}

}  // namespace qm::session
