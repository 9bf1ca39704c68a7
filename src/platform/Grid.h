#pragma once

#include "platform/Behaviour.h"

namespace qm {

// Lines up its shown children in cells, in child order, from its own origin: along a row (x grows,
// rows go down) or along a column (y goes down, columns go right), maxPerLine cells to a line (0: one
// endless line). Hidden children take no cell.
class Grid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;

    void Reposition();
    void Start() override { Reposition(); }
};

}  // namespace qm
