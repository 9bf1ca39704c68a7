#pragma once

namespace qm {

// The running application as the game sees it. Quitting only raises a flag: the front-end (or the
// drive tool) reads it and ends the run, so the core never exits the process itself.
class Application {
public:
    static inline bool quitRequested = false;

    // Device settings the game asks for; the front-end honours them. Logic always steps 1/45 s.
    static inline int targetFrameRate = -1;  ///< -1: the platform's default
    static inline int vSyncCount = 1;        ///< 0: no vertical sync
    static inline bool screenNeverSleeps = false;
    static inline bool multiTouchEnabled = false;

    static void Quit();
    // Back to the settings of a fresh launch.
    static void Reset();
};

}  // namespace qm
