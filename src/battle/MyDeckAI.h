#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

namespace qm {

class DeckInfo;
class EnemyAI;

// The combat part of a unit on the board, of either side.
class MyDeckAI : public Behaviour {
public:
    enum DECK_TYPE : int32_t { ARCHER = 0, WIZARD = 1 };
    enum DECK_ELEMENTAL : int32_t { ICE = 0, POISON = 1, FIRE = 2, LIGHT = 3 };
    // Who owns a unit: the player or the computer side.
    enum DECK_USER : int32_t { ME = 0, AI = 1 };

    DECK_ELEMENTAL _deckElemental = ICE;
    DECK_USER _deckUser = ME;        ///< ME in the templates; the computer side sets AI when it places one
    DeckInfo* _deckInfo = nullptr;   ///< the unit's board record
    EnemyAI* enemyTarget = nullptr;  ///< the enemy it shoots at; cleared when it makes the kill
};

}  // namespace qm
