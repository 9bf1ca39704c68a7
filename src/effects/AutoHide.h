#pragma once

#include "platform/Behaviour.h"

namespace qm {

// Hides its object a while after each showing: effects and pictures that are only shown briefly.
class AutoHide : public Behaviour {
public:
    float fDelay = 1.0f;    ///< seconds shown
    float shownAt = -1.0f;  ///< game time of the latest showing, for a drawing to play the effect

    void OnEnable() override;
};

}  // namespace qm
