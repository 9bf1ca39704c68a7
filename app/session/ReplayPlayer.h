#pragma once

#include <cstddef>

#include "session/BattleReplay.h"

namespace qm::session {

// Plays a kept battle again inside a session: the game set as the battle found it, its scene
// built, and each input given back at its frame. The same inputs on the same start give the same
// battle.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const BattleReplay& replay) : replay_(replay) {}

    // The battle's values restored, then its scene built (the session has registered it).
    void Start();
    // Queues the next frame's inputs; false once every frame of the battle has run.
    bool QueueNextFrame();
    int frame() const { return frame_; }
    int framesLeft() const { return replay_.frames - frame_; }

private:
    const BattleReplay& replay_;
    int frame_ = 0;
    size_t next_ = 0;
};

}  // namespace qm::session
