#pragma once

#include <cstddef>

#include "replay/BattleReplay.h"

namespace qm::replay {

// Plays a kept battle again: a fresh game set as the battle found it, its scene built, and each
// input given back at its frame. The same inputs on the same start give the same battle.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const BattleReplay& replay) : replay_(replay) {}

    // A fresh world and an in-memory record with the battle's values, then the battle's scene.
    void Start();
    // Runs the next frame with its inputs; false once every frame of the battle has run.
    bool StepOnce();
    int frame() const { return frame_; }

private:
    const BattleReplay& replay_;
    int frame_ = 0;
    size_t next_ = 0;
};

}  // namespace qm::replay
