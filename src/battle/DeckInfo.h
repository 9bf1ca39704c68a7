#pragma once

#include "platform/Behaviour.h"

namespace qm {

class MyDeckAI;

// The board record of one unit.
class DeckInfo : public Behaviour {
public:
    MyDeckAI* _myDeckAI = nullptr;
    int DeckPosition = 0;  ///< number of the cell the unit belongs to
    int DeckIndex = 0;     ///< the unit's identity: kind digit, then grade
    float _LastMP = 0.0f;  ///< mana the skill needs
    float _CurrentMP = 0.0f;
    bool bSelect = false;  ///< held by the player's finger; a held unit does not attack
};

}  // namespace qm
