#pragma once

#include "platform/MathTypes.h"
#include "platform/Tween.h"

namespace qm {

// Scales its object from `from` to `to` (local scale).
class TweenScale : public Tween {
public:
    Vector3 from{1.0f, 1.0f, 1.0f};
    Vector3 to{1.0f, 1.0f, 1.0f};

protected:
    void Sample(float factor) override;
};

}  // namespace qm
