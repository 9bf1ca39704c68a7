#pragma once

#include <vector>

#include "battle/EnemyAI.h"
#include "battle/EnemyManager.h"
#include "battle/MyDeckAI.h"
#include "platform/MathTypes.h"

namespace qm::BattleLayout {

// Where the enemy container stands in the world; lanes are walked in its local frame.
Vector3 EnemyContainerPosition();
// A lane's spawn point, local to the enemy container: where the lane's first leg starts.
Vector3 SpawnPoint(EnemyManager::GAME_MODE mode, EnemyAI::ENEMY_USER lane);
// World positions, 15 cells a side, numbered in array order.
std::vector<Vector3> DeckCells(EnemyManager::GAME_MODE mode, MyDeckAI::DECK_USER side);

}  // namespace qm::BattleLayout
