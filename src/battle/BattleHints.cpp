/*
 * Runs the battle's hints as a small state machine stepped once a frame: either one hint is up and
 * being timed, or the gap since the last one is counting. Update picks the next hint from the seen
 * bits in the record and from the board, Show takes a snapshot of the counters, and Done compares
 * against that snapshot. A hint's bit is written only in Dismiss, so a hint still up has not yet
 * been recorded as seen.
 */
#include "battle/BattleHints.h"

#include <set>

#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "shell/ExtraTexts.h"
#include "shell/Sound_EffectManager.h"
#include "shell/UIManager.h"

namespace qm {

bool BattleHints::Seen(Hint hint) {
    return (PlayerPrefs::GetInt(kKey) & hint) != 0;
}

void BattleHints::Update() {
    if (!GameManager::m_bGamePlay) return;
    if (shown_ != 0) {
        shownFor_ += Time::deltaTime;
        if (Done() || shownFor_ >= kShownSeconds) Dismiss();
        return;
    }
    // Not while the opening still holds the board, nor right on the last hint's heels.
    UIManager* ui = UIManager::_incetance;
    if (ui != nullptr && ui->Panel_TouchBlock != nullptr && ui->Panel_TouchBlock->activeSelf()) return;
    sinceLast_ += Time::deltaTime;
    // The gap starts out full, so a battle's first hint need not wait. It does not grow while a
    // hint is up and restarts at zero in Dismiss.
    if (sinceLast_ < kGapSeconds || allSeen_) return;
    // The record is read once a frame, and not at all once every hint is seen: nothing in a battle
    // takes a hint back.
    const int seen = PlayerPrefs::GetInt(kKey);
    if ((seen & (SUMMON | MERGE | UPGRADE)) == (SUMMON | MERGE | UPGRADE)) {
        allSeen_ = true;
    } else if ((seen & SUMMON) == 0) {
        Show(SUMMON);
    } else if ((seen & MERGE) == 0 && TwinsOnBoard()) {
        // Without twins the chain falls through, so the upgrade hint can come before the merge
        // hint.
        Show(MERGE);
    } else if ((seen & UPGRADE) == 0 && DeckManager::m_iDeckMakeCount >= kSummonsBeforeUpgrades &&
               GameManager::GameGold >= DeckManager::GetGoldUpgradePrice(DeckManager::m_iGetGoldLevel)) {
        Show(UPGRADE);
    }
}

bool BattleHints::Done() const {
    switch (shown_) {
        case SUMMON:
            return DeckManager::m_iDeckMakeCount > summonsAtShow_;
        case MERGE:
            return !TwinsOnBoard();
        case UPGRADE:
            return Upgrades() > upgradesAtShow_;
    }
    return false;
}

void BattleHints::Show(Hint hint) {
    shown_ = hint;
    shownFor_ = 0.0f;
    summonsAtShow_ = DeckManager::m_iDeckMakeCount;
    upgradesAtShow_ = Upgrades();
    const ExtraTexts::Id text = hint == SUMMON  ? ExtraTexts::HINT_SUMMON
                                : hint == MERGE ? ExtraTexts::HINT_MERGE
                                                : ExtraTexts::HINT_UPGRADE;
    if (lbl_Hint != nullptr) lbl_Hint->SetText(ExtraTexts::Get(text));
    if (g_Hint != nullptr) g_Hint->SetActive(true);
}

void BattleHints::Dismiss() {
    if (shown_ == 0) return;
    // The bit is ORed into the stored value to keep the others: 1 with MERGE (2) becomes 3.
    PlayerPrefs::SetInt(kKey, PlayerPrefs::GetInt(kKey) | shown_);
    shown_ = static_cast<Hint>(0);
    sinceLast_ = 0.0f;
    if (g_Hint != nullptr) g_Hint->SetActive(false);
}

void BattleHints::Close() {
    if (shown_ == 0) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonExit01);
    Dismiss();
}

int BattleHints::Upgrades() {
    int levels = DeckManager::m_iGetGoldLevel;
    // Gold and element levels are summed so that either kind of upgrade ends the hint.
    for (int level : DeckManager::m_iElementalLevel) levels += level;
    return levels;
}

bool BattleHints::TwinsOnBoard() {
    GameManager* game = GameManager::_incetance;
    if (game == nullptr) return false;
    std::set<int> standing;
    for (const DeckPosition* cell : game->_deckPositions) {
        // Grade 4 is the top: two of them do not merge.
        if (cell == nullptr || cell->DeckIndex == 0 || cell->DeckIndex % 10 >= 4) continue;
        // The insert fails when an equal index already stands: 11, 21, 11 returns true at the
        // third cell.
        if (!standing.insert(cell->DeckIndex).second) return true;
    }
    return false;
}

}  // namespace qm
