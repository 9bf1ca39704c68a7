#pragma once

namespace qm {

// After a player action whose writes could not be stored: what the game holds of the record in
// memory (the penta inventory and equipment, the rune levels, the reward flags, the battle's option
// tables, the totals on screen) is read again from the record, so the action has not happened in
// memory either, and the player is told that it was not saved.
class RecordReload {
public:
    static constexpr int kNotStoredText = 121;

    static void AfterFailedAction();
};

}  // namespace qm
