/*
 * Finds the battle's meter and pause objects afresh at every press; a key whose object is absent
 * returns false before the listener or any action is reached.
 */
#include "battle/HotKeys.h"

#include "battle/BattleMeter.h"
#include "battle/BattlePause.h"

namespace qm {

bool HotKeys::Press(std::string_view name) {
    BattleMeter* meter = BattleMeter::_incetance;
    BattlePause* pause = BattlePause::_incetance;
    const bool acts =
        (name == "d" && meter != nullptr) || ((name == "space" || name == "s") && pause != nullptr);
    if (!acts) return false;
    if (onPress != nullptr) onPress(name);
    if (name == "d")
        meter->Toggle();
    else if (name == "space")
        pause->TogglePause();
    else
        pause->NextSpeed();
    return true;
}

}  // namespace qm
