#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

// The game's numbered text table in Korean and English.
class Cs_Localization_UITEXT : public Behaviour {
public:
    int m_iTextIndex = 0;

    // Text `index` in the player's language with value01 and value02 put in their places; empty
    // for a number the table does not have. value03 is taken for callers' sake and never shown.
    static std::string GetGameText(int index, const std::string& value01 = "",
                                   const std::string& value02 = "", const std::string& value03 = "");
};

}  // namespace qm
