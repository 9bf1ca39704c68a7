#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

namespace qm {

// One enemy walking a lane.
class EnemyAI : public Behaviour {
public:
    // Whose lane the enemy walks: the player's or the computer side's.
    enum ENEMY_USER : int32_t { ME = 0, AI = 1 };
};

}  // namespace qm
