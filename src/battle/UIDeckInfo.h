#pragma once

#include "platform/Behaviour.h"

namespace qm {

class Label;
class UIDeckManager;

// One summon slot: a random grade-1 unit for the current summon price. The slot does not show
// which unit it holds.
class UIDeckInfo : public Behaviour {
public:
    UIDeckManager* _uiDeckManager = nullptr;
    Label* lbl_DeckMakePrice = nullptr;
    int DeckIndex = 0;  ///< the unit the slot will summon
    int DeckSlot = 0;   ///< 1 to 3

    void OnPress(bool isDown) override;

    // The summon: without the gold the gold label flashes; a full board takes nothing.
    void SetDeck();
};

}  // namespace qm
