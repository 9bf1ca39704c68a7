/*
 * Keeps the battle's pause and its speed setting. A request only sets wanted_; Apply brings the
 * panel and the global time scale in line with it, both at once and again on every Update.
 */
#include "battle/BattlePause.h"

#include <string>

#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Time.h"

namespace qm {

void BattlePause::Awake() {
    _incetance = this;
    m_iBattleSpeed = 1;
}

void BattlePause::Start() {
    ShowSpeed();
}

void BattlePause::OnDestroy() {
    // The time scale is global, so a pause left applied here would freeze whatever runs next.
    if (applied_) Time::timeScale = scaleBefore_;
    if (_incetance == this) _incetance = nullptr;
}

void BattlePause::Update() {
    Apply();
}

void BattlePause::SetPaused(bool value) {
    wanted_ = value;
    Apply();
}

void BattlePause::Apply() {
    // An ended battle has nothing to pause; its result screen runs on.
    if (!GameManager::m_bGamePlay) wanted_ = false;
    const bool wanted = wanted_;
    if (g_PausePanel != nullptr && g_PausePanel->activeSelf() != wanted) g_PausePanel->SetActive(wanted);
    if (wanted == applied_) return;
    applied_ = wanted;
    if (wanted) {
        // Saved only on the change into a pause; saving again while paused would store 0 and lose
        // the real scale.
        scaleBefore_ = Time::timeScale;
        Time::timeScale = 0.0f;
    } else {
        Time::timeScale = scaleBefore_;
    }
}

void BattlePause::NextSpeed() {
    // Wraps after the fastest: 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives 1.
    m_iBattleSpeed = m_iBattleSpeed % kFastestSpeed + 1;
    ShowSpeed();
}

void BattlePause::ShowSpeed() {
    if (lbl_Speed != nullptr) lbl_Speed->SetText("x" + std::to_string(m_iBattleSpeed));
}

int BattlePause::StepsPerFrame() {
    if (_incetance == nullptr || !GameManager::m_bGamePlay || _incetance->paused()) return 1;
    return m_iBattleSpeed;
}

}  // namespace qm
