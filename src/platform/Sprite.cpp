#include "platform/Sprite.h"

namespace qm {

void Sprite::SetFillAmount(float value) {
    if (!(value > 0.0f)) {
        fillAmount_ = 0.0f;  // also a NaN from a 0/0 gauge
    } else {
        fillAmount_ = value < 1.0f ? value : 1.0f;
    }
}

}  // namespace qm
