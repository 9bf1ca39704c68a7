#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

class Label;

// Fills its label from the text table each time it is shown.
class UI_Localization_UITEXT : public Behaviour {
public:
    Label* lbl_Text = nullptr;
    int index = 0;
    std::string value01;
    std::string value02;
    std::string value03;

    void OnEnable() override;
};

}  // namespace qm
