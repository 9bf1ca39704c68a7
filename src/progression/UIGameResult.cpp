#include "progression/UIGameResult.h"

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"

namespace qm {

void UIGameResult::ShowGameResult(int _gameType) {
    bEnterFlag = false;
    GameManager::m_bGamePlay = false;
    GameManager* game = _gameManager != nullptr ? _gameManager : GameManager::_incetance;
    if (game != nullptr && game->_aiDeckManager != nullptr) game->_aiDeckManager->StopAI();
    m_iResultCode = _gameType;
    EnemyManager* enemies = game != nullptr ? game->_enemyManager : nullptr;
    BattleLog::Report(BattleLog::Result{_gameType, game != nullptr ? game->StageCount : 0,
                                        enemies != nullptr ? enemies->bossMakeCount_PVP_ME : 0});
}

}  // namespace qm
