#include "battle/EnemyManager.h"

namespace qm {

void EnemyManager::Awake() {
    _incetance = this;
    enemyMakeCount_PVP_ME = 0;
    enemyMakeCount_PVP_AI = 0;
    bossMakeCount_PVP_ME = 0;
    bossMakeCount_PVP_AI = 0;
}

void EnemyManager::OnDestroy() {
    if (_incetance == this) _incetance = nullptr;
}

// The waves come with the enemies themselves.
void EnemyManager::EnemyMake_TEAM() {}

}  // namespace qm
