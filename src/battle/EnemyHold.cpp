/*
 * Moves a counted hold between enemies, taking the new one before dropping the old.
 */
#include "battle/EnemyHold.h"

#include "battle/EnemyAI.h"

namespace qm {

void EnemyHold::Set(EnemyAI* enemy) {
    int slot = enemy != nullptr ? EnemyAI::HoldSlot(enemy) : -1;
    if (slot >= 0) EnemyAI::AddHold(slot);
    if (slot_ >= 0) EnemyAI::DropHold(slot_);
    slot_ = slot;
}

}  // namespace qm
