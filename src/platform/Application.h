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
    // False where nobody watches or listens (the simulator): what only a viewer sees or hears is
    // skipped (floating texts, effects that hurt nobody, sounds, animation states). The battle is
    // the same either way; a fresh launch shows everything.
    static inline bool presentationShown = true;

    static void Quit();
    // Back to the settings of a fresh launch.
    static void Reset();
};

}  // namespace qm
