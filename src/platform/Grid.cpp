/*
 * Lays an object's shown children out in rows or columns, in child order; hidden and destroyed
 * ones take no cell.
 */
#include "platform/Grid.h"

#include "platform/GameObject.h"

namespace qm {

void Grid::Reposition() {
    int along = 0;
    int line = 0;
    for (GameObject* child : gameObject->children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        Vector3& pos = child->transform.localPosition;
        if (arrangement == Arrangement::Horizontal) {
            pos = {cellWidth * static_cast<float>(along), -cellHeight * static_cast<float>(line), pos.z};
        } else {
            pos = {cellWidth * static_cast<float>(line), -cellHeight * static_cast<float>(along), pos.z};
        }
        if (++along >= maxPerLine && maxPerLine > 0) {
            along = 0;
            ++line;
        }
    }
}

}  // namespace qm
