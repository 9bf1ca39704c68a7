#include "play/HotKeys.h"

#include "battle/BattleMeter.h"
#include "battle/BattlePause.h"

namespace qm::play {

bool HotKeys::Press(std::string_view name) {
    if (name == "d" && BattleMeter::_incetance != nullptr) {
        BattleMeter::_incetance->Toggle();
        return true;
    }
    BattlePause* pause = BattlePause::_incetance;
    if (pause == nullptr) return false;
    if (name == "space") {
        pause->TogglePause();
        return true;
    }
    if (name == "s") {
        pause->NextSpeed();
        return true;
    }
    return false;
}

}  // namespace qm::play
