/*
 * Reads from the saved bits at start whether this mode's card is still due, then hides it and
 * records modeBit in the first update that finds no active touch block.
 */
#include "battle/RuleCard.h"

#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "shell/UIManager.h"

namespace qm {

void RuleCard::Start() {
    shown_ = (PlayerPrefs::GetInt(kKey) & modeBit) == 0;
    if (g_Card != nullptr) g_Card->SetActive(shown_);
}

void RuleCard::Update() {
    if (!shown_) return;
    UIManager* ui = UIManager::_incetance;
    if (ui != nullptr && ui->Panel_TouchBlock != nullptr && ui->Panel_TouchBlock->activeSelf()) return;
    shown_ = false;
    if (g_Card != nullptr) g_Card->SetActive(false);
    // The OR keeps the other mode's bit: a saved 1 with modeBit 2 becomes 3.
    PlayerPrefs::SetInt(kKey, PlayerPrefs::GetInt(kKey) | modeBit);
}

}  // namespace qm
