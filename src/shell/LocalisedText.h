#pragma once

#include <functional>
#include <string>

#include "platform/Behaviour.h"

namespace qm {

class Label;

// A label whose text is made from the text table (a sentence with a number in it, a list of odds):
// made again each time it is shown and when the options' language switch changes the language, so a
// text set once when its screen was built never stays in the old language.
class LocalisedText : public Behaviour {
public:
    Label* lbl_Text = nullptr;
    std::function<std::string()> text;

    void OnEnable() override;

    // Every shown text of the text table in the language of the moment: these and the captions
    // (UI_Localization_UITEXT); hidden ones follow when they are next shown.
    static void RefreshShown();
};

}  // namespace qm
