#pragma once

#include "battle/EnemyManager.h"

namespace qm {

// The battle scenes by name: "Game_Team" (co-operative stages) and "Game_Pvp" (the duel).
void RegisterGameScenes();

// Builds one battle scene; the two scenes differ only in the enemy manager's mode.
void BuildGameScene(EnemyManager::GAME_MODE mode);

}  // namespace qm
