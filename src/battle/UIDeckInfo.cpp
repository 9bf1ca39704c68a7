/*
 * Turns a press into a paid summon. Price and gold are checked first, then the board tries to
 * place the unit, and only after that succeeds do the gold, the summon count, the report and the
 * slot change, so a refused summon costs nothing.
 */
#include "battle/UIDeckInfo.h"

#include "battle/BattleLog.h"
#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "battle/UIDeckManager.h"
#include "progression/CommonInfo.h"
#include "shell/ExtraTexts.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void UIDeckInfo::OnPress(bool isDown) {
    if (isDown) SetDeck();
}

void UIDeckInfo::SetDeck() {
    CommonInfo* wallet = CommonInfo::_incetance;
    if (wallet == nullptr || _uiDeckManager == nullptr) return;
    int price = DeckManager::GetDeckMakePrice(DeckManager::m_iDeckMakeCount);
    if (GameManager::GameGold < price) {
        wallet->RefuseGold();
        return;
    }
    // Read before MakeDeck fills this cell; afterwards the first empty cell would be a different
    // one.
    int cell = _uiDeckManager->GetEmptyDeckPosition();
    if (!_uiDeckManager->MakeDeck(DeckIndex)) {
        ExtraTexts::Toast(ExtraTexts::BOARD_FULL);
        return;
    }

    wallet->SetGold(-price);
    ++DeckManager::m_iDeckMakeCount;
    Sound_EffectManager::Play(&Sound_EffectManager::_MakeDeck);
    BattleLog::Report(BattleLog::Summon{0, DeckIndex, cell, price});
    // DeckSlot counts from 1, so slot 3 passes 2. The count has already gone up, so the repricing
    // sees it.
    _uiDeckManager->SetDeckList(DeckSlot - 1);
}

}  // namespace qm
