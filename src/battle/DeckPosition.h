#pragma once

#include "platform/Behaviour.h"

namespace qm {

class DeckInfo;

// One board cell. It is empty exactly when DeckIndex is 0; both fields change together.
class DeckPosition : public Behaviour {
public:
    int DeckPositionNumber = 0;  ///< 1-based, its place in its side's array plus 1
    int DeckIndex = 0;
    DeckInfo* haveDeckInfo = nullptr;
};

}  // namespace qm
