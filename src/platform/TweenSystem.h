#pragma once

#include <cstdint>
#include <vector>

namespace qm {

class Tween;

// Advances every running tween once per frame, in game time, in the order the tweens were made.
// Only the running ones are listed: a tween joins when it is enabled on a shown object and leaves
// when it stops, so the many that stand still cost a frame nothing.
class TweenSystem {
public:
    static void Step();
    static void Reset();

private:
    friend class Tween;
    static void Register(Tween* tween);
    static void Unregister(Tween* tween);
    static void Started(Tween* tween);

    struct Lists {
        std::vector<Tween*> running;  ///< by order of making; a pass's gaps and stopped ones tidied after it
        std::vector<Tween*> joining;  ///< started during a pass; they move from the next frame anyway
        bool stepping = false;
        uint64_t nextOrder = 1;
    };
    // Never destroyed: tweens may die after static destruction has begun at exit.
    static Lists& State();
};

}  // namespace qm
