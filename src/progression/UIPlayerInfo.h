#pragma once

#include "platform/Behaviour.h"

namespace qm {

// A player panel: name, level, experience gauge and rank icon.
class UIPlayerInfo : public Behaviour {
public:
    static int PLAYER_LEVEL();
    static void PLAYER_LEVEL(int value);
    static int PLAYER_EXP();
    static void PLAYER_EXP(int value);
};

}  // namespace qm
