#pragma once

#include <cstddef>
#include <vector>

#include "battle/EnemyHold.h"

namespace qm {

class EnemyAI;
class MyDeckAI;

// The units' turns toward the enemies they attack, stepped for all units in one loop each frame
// instead of by a routine each. A turn takes its first step as it starts, then one a frame at the
// start of the routines' phase (of the frames that move: none while the battle is paused), until
// its unit's attack is over (lookFlag down) or the unit is hidden or destroyed, and holds its enemy
// meanwhile. Those are the steps, in the order, that a
// routine per turn took: a step reads the enemies' and its unit's placement, which only input and the
// update phase change, and writes its unit's rotation, which only that unit's attack reads, once its
// wind-up (a later routine) is over.
class UnitTurning {
public:
    // A turn of unit toward enemy (which may be null: the turn then waits for the attack to end).
    static void Start(MyDeckAI* unit, EnemyAI* enemy);
    // Ends the unit's turns, in the order they started, as stopping its routines would.
    static void Forget(const MyDeckAI* unit);
    // The turns going on.
    static size_t Count();

private:
    struct Turn {
        MyDeckAI* unit;
        EnemyAI* enemy;
        EnemyHold hold;  ///< it may die while the turn goes on toward where it fell
        int startFrame;
    };
    static std::vector<Turn>& Turns();
    static void Step();
};

}  // namespace qm
