#pragma once

namespace qm {

// Advances every running tween once per frame, in game time.
class TweenSystem {
public:
    static void Step();
    static void Reset();
};

}  // namespace qm
