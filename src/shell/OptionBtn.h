#pragma once

#include "platform/Behaviour.h"

namespace qm {

class OptionManager;

// A button of the options window; what a press does depends on its type.
class OptionBtn : public Behaviour {
public:
    enum BUTTON_TYPE {
        NONE = 0,
        BGM = 1,
        SFX = 2,
        VIBRATION = 3,
        PUSH = 4,
        OPTION_CS = 5,
        OPTION_COUPON = 6,
        OPTION_ACHIEVEMENT = 7,
    };

    BUTTON_TYPE _BUTTON_TYPE = NONE;
    OptionManager* _OptionMng = nullptr;

    void OnClick() override;
    // The game-services client's achievements screen; the client decides what a signed-out player sees.
    void AchievementUI();
};

}  // namespace qm
