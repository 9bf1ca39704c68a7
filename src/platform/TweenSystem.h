#pragma once

#include <vector>

namespace qm {

class Tween;

// Advances every running tween once per frame, in game time, in the order the tweens were made.
class TweenSystem {
public:
    static void Step();
    static void Reset();

private:
    friend class Tween;
    static void Register(Tween* tween);
    static void Unregister(Tween* tween);
    // Never destroyed: tweens may die after static destruction has begun at exit.
    static std::vector<Tween*>& Tweens();
};

}  // namespace qm
