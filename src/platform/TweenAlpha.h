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

private:
    // Found on the first sample: looking them up every frame is most of a fade's cost.
    class Label* label_ = nullptr;
    class Sprite* sprite_ = nullptr;
    bool lookedUp_ = false;
};

}  // namespace qm
