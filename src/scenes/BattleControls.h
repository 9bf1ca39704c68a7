#pragma once

#include "battle/EnemyManager.h"

namespace qm {

class GameObject;
class UIManager;

// Both lanes' roads drawn on the ground up to their ends, and the watch that flashes an end and
// sounds when an enemy comes close to it.
void BuildLaneRoads(EnemyManager* enemies);

// The battle's helpers beside its rules: the pause cover, the damage meter and the unit card and, in
// the co-operative battle, the buttons of pause, speed and meter on the top bar's right (a duel's top
// bar is full: there the keys and the quit question pause) and the new player's hints.
void BuildBattleControls(GameObject* uiRoot, UIManager* screens, bool coOperative);

}  // namespace qm
