#include "play/HotKeys.h"

#include "battle/BattleMeter.h"
#include "battle/BattlePause.h"
#include "replay/ReplayRecorder.h"

namespace qm::play {

bool HotKeys::Press(std::string_view name) {
    BattleMeter* meter = BattleMeter::_incetance;
    BattlePause* pause = BattlePause::_incetance;
    const bool acts =
        (name == "d" && meter != nullptr) || ((name == "space" || name == "s") && pause != nullptr);
    if (!acts) return false;
    // A pause changes the battle's frames, so a kept battle keeps its keys too.
    replay::ReplayRecorder::NoteKey(name);
    if (name == "d")
        meter->Toggle();
    else if (name == "space")
        pause->TogglePause();
    else
        pause->NextSpeed();
    return true;
}

}  // namespace qm::play
