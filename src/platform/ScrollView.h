#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

// A scrolling list: its object carries the content and moves as the player drags it. The start is
// where the object stood when it came alive.
class ScrollView : public Behaviour {
public:
    void Awake() override;

    // Moves the content by a drag of delta (local units).
    void MoveRelative(Vector3 delta);
    // Puts the content back at its start.
    void ResetPosition();

    Vector3 startPosition() const { return startPosition_; }

private:
    Vector3 startPosition_{0.0f, 0.0f, 0.0f};
};

}  // namespace qm
