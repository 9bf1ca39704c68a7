/*
 * Blends two scales linearly; a factor outside 0 to 1 is not clamped and overshoots.
 */
#include "platform/TweenScale.h"

#include "platform/GameObject.h"

namespace qm {

void TweenScale::Sample(float factor) {
    transform().localScale = from * (1.0f - factor) + to * factor;
}

}  // namespace qm
