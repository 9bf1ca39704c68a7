#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class DeckInfo;
class DeckPosition;
class UIDeckManager;

// The computer side's half of the board: its own gold and counters and one repeating cycle
// routine that summons, merges and upgrades. The player cannot touch its units.
class AIDeckManager : public Behaviour {
public:
    static inline AIDeckManager* _incetance = nullptr;

    // The computer side's battle counters; the unit formulas read them for its units.
    static inline int AI_iDeckMakeCount = 0;
    static inline int AI_iGetGoldLevel = 0;
    static inline int AI_iElementalLevel[4] = {};  ///< by element; no upper limit
    static inline int AI_GameGold = 0;             ///< its gold; its units' kills pay into it; never shown

    UIDeckManager* _uiDeckManager = nullptr;  ///< whose unit templates it places
    Coroutine Cou_AIDeckPatten;               ///< the running cycle
    bool bMergeType = true;                   ///< whether it merges at all

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the next cycle; the opening calls it, and each cycle at its end.
    void StartAI();
    // Stops the stored cycle; the result screen calls it. A merge already under way still finishes.
    void StopAI();

    // One cycle: maybe merge a pair, else maybe an element upgrade, a new unit, a gold upgrade.
    Routine _DeckPattenAI();
    // A unit of the computer side that has a twin it can still merge with, or null.
    DeckInfo* MergePossibleCheck();
    // After a short pause, the unit and the first twin found become one unit of the next grade on
    // the twin's cell. Runs on its own, beside the cycle.
    Routine SetMerge(DeckInfo* _deckInfo);
    // A random grade-1 unit on the computer side's cell with that number; false when the cell is
    // not an empty cell of that side.
    bool MakeDeck(int _makeDeckPos);
    // The number of the first empty cell of the computer side, or 0 when its board is full.
    int GetEmptyDeckPosition();
    // The elemental type number (1-4) worth upgrading now, or 0.
    int GetRandElementalIndex();

    // How the computer side's units face: the opposite of the player's.
    static Quaternion ComputerFacing();

private:
    static DeckPosition* Cell(int number);
    // Pays for a unit on the cell and counts it; false (nothing paid) when none could be placed.
    bool Buy(int cell, int price);
    void UpgradeElemental();
};

}  // namespace qm
