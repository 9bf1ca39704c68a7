/*
 * Blends two positions linearly and writes the result through SetPosition for world space, or
 * straight into the local field.
 */
#include "platform/TweenPosition.h"

#include "platform/GameObject.h"

namespace qm {

void TweenPosition::Sample(float factor) {
    Vector3 value = from * (1.0f - factor) + to * factor;
    if (worldSpace) {
        transform().SetPosition(value);
    } else {
        transform().localPosition = value;
    }
}

}  // namespace qm
