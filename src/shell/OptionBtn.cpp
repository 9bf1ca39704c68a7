/*
 * Routes a press in the options window by button type: the three switches go to the OptionManager,
 * the others to the mail or achievements services.
 */
#include "shell/OptionBtn.h"

#include "platform/GameServices.h"
#include "services/ContactMail.h"
#include "shell/OptionManager.h"

namespace qm {

void OptionBtn::OnClick() {
    switch (_BUTTON_TYPE) {
        case BGM:
            if (_OptionMng != nullptr) _OptionMng->BGM_ON_OFF();
            break;
        case SFX:
            if (_OptionMng != nullptr) _OptionMng->SFX_ON_OFF();
            break;
        case VIBRATION:
            if (_OptionMng != nullptr) _OptionMng->VABRATION_ON_OFF();
            break;
        case OPTION_CS:
            ContactMail::Open();
            break;
        case OPTION_ACHIEVEMENT:
            AchievementUI();
            break;
        // These types have no action. Listing them instead of using a default lets a compiler warn
        // when a new type is left unhandled.
        case NONE:
        case PUSH:
        case OPTION_COUPON:
            break;
    }
}

void OptionBtn::AchievementUI() {
    GameServices::Current().ShowAchievementsUI();
}

}  // namespace qm
