#include "battle/AIDeckManager.h"

#include "battle/DeckManager.h"

namespace qm {

void AIDeckManager::Start() { AI_GameGold = DeckManager::START_GOLD; }

void AIDeckManager::StartAI() { Cou_AIDeckPatten = StartCoroutine(_DeckPattenAI()); }

void AIDeckManager::StopAI() { StopCoroutine(Cou_AIDeckPatten); }

Routine AIDeckManager::_DeckPattenAI() {
    // The computer side's play comes with the board; until then a cycle only keeps the slot going.
    co_await WaitForSeconds{1.0f};
    StartAI();
}

}  // namespace qm
