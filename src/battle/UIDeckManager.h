#pragma once

#include "platform/Behaviour.h"

namespace qm {

// The player's board manager.
class UIDeckManager : public Behaviour {
public:
    // Every valid deck index: row r holds grade r + 1, the columns the kind digits 1-4 (archers)
    // and 6-9 (wizards). Summons draw from row 0.
    static constexpr int DECK_INDEX[4][8] = {
        {11, 21, 31, 41, 61, 71, 81, 91},
        {12, 22, 32, 42, 62, 72, 82, 92},
        {13, 23, 33, 43, 63, 73, 83, 93},
        {14, 24, 34, 44, 64, 74, 84, 94},
    };
};

}  // namespace qm
