#pragma once

#include "platform/Tween.h"

namespace qm {

// Fades the label and the sprite on its own object from alpha `from` to `to`.
class TweenAlpha : public Tween {
public:
    float from = 1.0f;
    float to = 1.0f;

protected:
    void Sample(float factor) override;
};

}  // namespace qm
