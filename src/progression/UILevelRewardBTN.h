#pragma once

#include "platform/Behaviour.h"

namespace qm {

class UILevelReward;

// A claim control of the level reward track.
class UILevelRewardBTN : public Behaviour {
public:
    UILevelReward* _uiLevelReward = nullptr;
    int Index = 0;  ///< the step (1-12) of a standard reward, 100 plus the step of a special one

    void OnClick() override { SetClick(); }
    void SetClick();
};

}  // namespace qm
