#pragma once

#include <string>

#include "replay/BattleReplay.h"

namespace qm::play {

// A kept battle played again in a window, at the speed it was played (its speed keys are among its
// inputs); Escape or closing ends it, and so does its last frame when closeAtEnd is set.
class ReplayWindow {
public:
    static int Run(const replay::BattleReplay& replay, const std::string& file, bool closeAtEnd);
};

}  // namespace qm::play
