#pragma once

#include <ostream>
#include <string>

#include "session/BattleReplay.h"

namespace qm::play {

// A kept battle played again in a window, at the speed it was played (its speed keys are among its
// inputs); Escape or closing ends it. With closeAtEnd its frames follow each other as fast as they
// are drawn and its last one closes it. With a trace, every battle event goes there as the headless
// replay writes it.
class ReplayWindow {
public:
    static int Run(const session::BattleReplay& replay, const std::string& file, bool closeAtEnd,
                   std::ostream* trace);
};

}  // namespace qm::play
