#pragma once

#include "platform/Behaviour.h"

namespace qm {

class Sprite;

// What one equip slot holds, behind the slot's picture.
class UIPentagonPieceInfo : public Behaviour {
public:
    Sprite* sprite_Image = nullptr;
    int PentaIndex = 0;       ///< the equipped item, or 0
    int PieceNumber = 0;      ///< its kind digit and tier, or 0
    int ElementalType = 0;    ///< its kind digit, or 0
    int myInvenPosition = 0;  ///< the inventory position named in the equip text, or 0
};

}  // namespace qm
