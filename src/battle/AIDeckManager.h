#pragma once

#include "platform/Behaviour.h"

namespace qm {

// The computer side's half of the board: its own gold and counters and one repeating cycle
// routine that summons, merges and upgrades.
class AIDeckManager : public Behaviour {
public:
    // The computer side's battle counters; the unit formulas read them for its units.
    static inline int AI_iDeckMakeCount = 0;
    static inline int AI_iGetGoldLevel = 0;
    static inline int AI_iElementalLevel[4] = {};  ///< by element; no upper limit
    static inline int AI_GameGold = 0;             ///< its gold; never shown

    Coroutine Cou_AIDeckPatten;  ///< the running cycle

    void Start() override;

    // Starts the next cycle; the opening calls it, and each cycle at its end.
    void StartAI();
    // Stops the stored cycle; the result screen calls it.
    void StopAI();

    Routine _DeckPattenAI();
};

}  // namespace qm
