/*
 * Offers at most one unseen hint at a time: Update chooses it, Show puts up its banner, and
 * Dismiss stores it as seen. The summon hint comes first and holds back the others until it is
 * dismissed; when both remaining hints fit, merging goes before upgrades.
 */
#include "battle/BattleHints.h"

#include <set>

#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "shell/ExtraTexts.h"
#include "shell/UIManager.h"

namespace qm {

bool BattleHints::Seen(Hint hint) {
    return (PlayerPrefs::GetInt(kKey) & hint) != 0;
}

void BattleHints::Update() {
    // A hint on show blocks the choice of another until Dismiss clears it.
    if (shown_ != 0 || !GameManager::m_bGamePlay) return;
    // Not while the opening still holds the board.
    UIManager* ui = UIManager::_incetance;
    if (ui != nullptr && ui->Panel_TouchBlock != nullptr && ui->Panel_TouchBlock->activeSelf()) return;
    if (!Seen(SUMMON)) {
        Show(SUMMON);
    } else if (!Seen(MERGE) && TwinsOnBoard()) {
        Show(MERGE);
    } else if (!Seen(UPGRADE) && DeckManager::m_iDeckMakeCount > 0 &&
               GameManager::GameGold >= DeckManager::GetGoldUpgradePrice(DeckManager::m_iGetGoldLevel)) {
        Show(UPGRADE);
    }
}

void BattleHints::Show(Hint hint) {
    shown_ = hint;
    const ExtraTexts::Id text = hint == SUMMON  ? ExtraTexts::HINT_SUMMON
                                : hint == MERGE ? ExtraTexts::HINT_MERGE
                                                : ExtraTexts::HINT_UPGRADE;
    if (lbl_Hint != nullptr) lbl_Hint->SetText(ExtraTexts::Get(text));
    if (g_Hint != nullptr) g_Hint->SetActive(true);
}

void BattleHints::Dismiss() {
    if (shown_ == 0) return;
    // Adds the bit to those already stored: 1 with MERGE, which is 2, becomes 3, so earlier hints
    // stay seen.
    PlayerPrefs::SetInt(kKey, PlayerPrefs::GetInt(kKey) | shown_);
    shown_ = static_cast<Hint>(0);
    if (g_Hint != nullptr) g_Hint->SetActive(false);
}

bool BattleHints::TwinsOnBoard() {
    GameManager* game = GameManager::_incetance;
    if (game == nullptr) return false;
    std::set<int> standing;
    for (const DeckPosition* cell : game->_deckPositions) {
        // Grade 4 is the top: two of them do not merge.
        if (cell == nullptr || cell->DeckIndex == 0 || cell->DeckIndex % 10 >= 4) continue;
        // The insert fails on an index already in the set, so 11, 21, 11 returns true at the third
        // cell.
        if (!standing.insert(cell->DeckIndex).second) return true;
    }
    return false;
}

}  // namespace qm
