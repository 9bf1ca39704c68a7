#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

namespace qm {

// The battle's enemies and the mode they come in.
class EnemyManager : public Behaviour {
public:
    // Co-operative stages or a duel.
    enum GAME_MODE : int32_t { TEAM = 0, PVP = 1 };
};

}  // namespace qm
