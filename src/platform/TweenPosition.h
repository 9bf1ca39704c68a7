#pragma once

#include "platform/MathTypes.h"
#include "platform/Tween.h"

namespace qm {

// Moves its object from `from` to `to`: local positions, or world positions with worldSpace.
class TweenPosition : public Tween {
public:
    Vector3 from{0.0f, 0.0f, 0.0f};
    Vector3 to{0.0f, 0.0f, 0.0f};
    bool worldSpace = false;

protected:
    void Sample(float factor) override;
};

}  // namespace qm
