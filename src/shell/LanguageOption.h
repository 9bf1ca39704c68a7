#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

class Label;

// The options' language switch: the device's language, Korean or English, stored in the record. A
// press steps to the next choice and rewrites every text shown; the rest follow as they are shown.
class LanguageOption : public Behaviour {
public:
    static constexpr const char* kKey = "LANGUAGE_CHOICE";
    enum Choice : int { DEVICE = 0, KOREAN = 1, ENGLISH = 2 };

    Label* lbl_Choice = nullptr;

    void OnEnable() override;
    void OnClick() override;

    // The stored choice; DEVICE when none is stored or the value is none of the three.
    static Choice Stored();
    // The language name to play in ("Korean" or the device's own) for the stored choice.
    static std::string Resolve(const std::string& deviceLanguage);
    static std::string ChoiceText(Choice choice);
};

}  // namespace qm
