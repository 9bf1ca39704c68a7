#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class Tween;

// A label's or picture's appear animation: its tweens start over from their beginning each time the
// object is shown, so hiding and showing it again (ShowAgain) plays the animation once more, in game
// time, even within one frame.
class AppearAnimation : public Behaviour {
public:
    std::vector<Tween*> tweens;

    void OnEnable() override;
};

}  // namespace qm
