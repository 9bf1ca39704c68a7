#pragma once

#include "battle/EnemyManager.h"

namespace qm {

class GameObject;

// Both lanes' roads drawn on the ground up to their ends, and the watch that flashes an end and
// sounds when an enemy comes close to it.
void BuildLaneRoads(EnemyManager* enemies);

// The battle's helpers beside its rules: the pause cover, the damage meter, the unit card and the
// buttons of pause, speed and meter (on the co-operative top bar's right; in a duel, whose top bar is
// full, between the two boards) and, in the co-operative battle, the new player's hints.
void BuildBattleControls(GameObject* uiRoot, bool coOperative);

}  // namespace qm
