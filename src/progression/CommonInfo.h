#pragma once

#include "platform/Behaviour.h"

namespace qm {

class Label;

// The scene's currency labels and the one way each currency changes.
class CommonInfo : public Behaviour {
public:
    static inline CommonInfo* _incetance = nullptr;

    Label* lbl_myGold = nullptr;  ///< only the battle scenes have one
    Label* lbl_myPearl = nullptr;
    Label* lbl_myRuneStone = nullptr;

    // In a battle scene the gold starts at the start amount.
    void Awake() override;
    void OnDestroy() override;

    // Adds _gold (negative to spend) to the battle gold, unbounded, and replays the label.
    void SetGold(int _gold);
    // Hides and shows the gold label: the flash of a refused purchase.
    void FlashGold();
};

}  // namespace qm
