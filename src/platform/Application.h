#pragma once

namespace qm {

// The running application as the game sees it. Quitting only raises a flag: the front-end (or the
// drive tool) reads it and ends the run, so the core never exits the process itself.
class Application {
public:
    static inline bool quitRequested = false;

    static void Quit();
};

}  // namespace qm
