/*
 * Steps the stored language choice and turns it into the language name that the text tables
 * compare with "Korean". A press stores the next choice, resolves it, then redraws the shown texts
 * and finally its own label.
 */
#include "shell/LanguageOption.h"

#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/UserInfo.h"
#include "shell/LocalisedText.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

LanguageOption::Choice LanguageOption::Stored() {
    const int stored = PlayerPrefs::GetInt(kKey, DEVICE);
    return stored == KOREAN || stored == ENGLISH ? static_cast<Choice>(stored) : DEVICE;
}

std::string LanguageOption::Resolve(const std::string& deviceLanguage) {
    switch (Stored()) {
        case KOREAN:
            return "Korean";
        case ENGLISH:
            return "English";
        default:
            return deviceLanguage;
    }
}

std::string LanguageOption::ChoiceText(Choice choice) {
    const bool korean = UserInfo::m_szUserLanguage == "Korean";
    const char* name = choice == KOREAN    ? "한국어"
                       : choice == ENGLISH ? "English"
                                           : (korean ? "기기 설정" : "Device");
    return std::string(korean ? "언어: " : "Language: ") + name;
}

void LanguageOption::OnEnable() {
    if (lbl_Choice != nullptr) lbl_Choice->SetText(ChoiceText(Stored()));
}

void LanguageOption::OnClick() {
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    // Goes round DEVICE, KOREAN, ENGLISH and back to DEVICE; an invalid stored value counts as
    // DEVICE, so the next press gives KOREAN.
    PlayerPrefs::SetInt(kKey, (Stored() + 1) % 3);
    // Must come before the redraws: ChoiceText reads this name to word the label.
    UserInfo::m_szUserLanguage = Resolve(Device::SystemLanguageName());
    LocalisedText::RefreshShown();
    OnEnable();
}

}  // namespace qm
