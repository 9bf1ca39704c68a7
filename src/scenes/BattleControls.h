#pragma once

#include "battle/EnemyManager.h"

namespace qm {

class GameObject;
class UIManager;

// Both lanes' roads drawn on the ground up to their ends, and the watch that flashes an end and
// sounds when an enemy comes close to it.
void BuildLaneRoads(EnemyManager* enemies);

// The battle's helpers beside its rules: the pause cover over the board and, where the top bar has
// room (the co-operative battle's right side), the pause and speed buttons. In a duel, whose top bar
// is full, the keys and the quit question pause.
void BuildBattleControls(GameObject* uiRoot, UIManager* screens, bool withButtons);

}  // namespace qm
