/*
 * Rewrites the stage label only when the player's lane count differs from the stage last shown;
 * counts below 1 leave it alone.
 */
#include "battle/DuelStage.h"

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/Label.h"

namespace qm {

void DuelStage::Update() {
    if (_enemyManager == nullptr || lbl_StageText == nullptr) return;
    const int stage = _enemyManager->bossMakeCount_PVP_ME;
    if (stage < 1 || stage == shown_) return;
    shown_ = stage;
    lbl_StageText->SetText(GameManager::StageText(stage));
}

}  // namespace qm
