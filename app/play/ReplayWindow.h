#pragma once

#include <string>

#include "replay/BattleReplay.h"

namespace qm::play {

// A kept battle played again in a window, at the speed it was played; Escape or closing ends it.
class ReplayWindow {
public:
    static int Run(const replay::BattleReplay& replay, const std::string& file);
};

}  // namespace qm::play
