#pragma once

#include "platform/Behaviour.h"

namespace qm {

// The computer side's half of the board.
class AIDeckManager : public Behaviour {
public:
    // The computer side's battle counters; the unit formulas read them for its units.
    static inline int AI_iDeckMakeCount = 0;
    static inline int AI_iGetGoldLevel = 0;
    static inline int AI_iElementalLevel[4] = {};  ///< by element; no upper limit
    static inline int AI_GameGold = 0;
};

}  // namespace qm
