/*
 * Turns a battle's result code into a payout and a result screen. ShowGameResult stops play, opens
 * one store transaction and hands over to the duel or the team branch; both pay experience, the
 * duel also moves rank points and the team branch counts the battle. The achievements are reported
 * before the commit, and a failed commit has the record read again. GotoLobby then leaves the
 * screen, guarded by a flag that ShowGameResult clears.
 */
#include "progression/UIGameResult.h"
#include "services/Cs_AchievementManager.h"

#include "shell/FadeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/LobbyEvent.h"
#include "progression/RecordBounds.h"
#include "progression/RecordReload.h"
#include "progression/UIPlayerInfo.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

// Grows a little faster than the count, and the cast drops the fraction: 10 groups give 19.95 + 75
// = 94.95, paid as 94. A count of 0 pays 0.
int UIGameResult::GetPvpExp(int _bossCount) {
    const auto n = static_cast<float>(_bossCount);
    return static_cast<int>(std::pow(n, 1.3f) + n * 7.5f);
}

// Same shape with a flatter curve: stage 10 gives 15.85 + 75 = 90.85, paid as 90.
int UIGameResult::GetTeamExp(int _stage) {
    const auto s = static_cast<float>(_stage);
    return static_cast<int>(std::pow(s, 1.2f) + s * 7.5f);
}

void UIGameResult::ShowGameResult(int _gameType) {
    // The experience, its level-ups, the rank points and the co-op count: one payout.
    PlayerPrefs::Transaction payout;
    bEnterFlag = false;
    GameManager::m_bGamePlay = false;
    // The manager set on the component goes first, the global instance second. Both may be
    // missing, so every later use checks for null and falls back to 0.
    GameManager* game = _gameManager != nullptr ? _gameManager : GameManager::_incetance;
    if (game != nullptr && game->_aiDeckManager != nullptr) game->_aiDeckManager->StopAI();
    m_iResultCode = _gameType;
    EnemyManager* enemies = game != nullptr ? game->_enemyManager : nullptr;
    BattleLog::Report(BattleLog::Result{_gameType, game != nullptr ? game->StageCount : 0,
                                        enemies != nullptr ? enemies->bossMakeCount_PVP_ME : 0});

    // A code other than these three opens no screen and pays no experience or rank points.
    if (_gameType == RESULT_PVP_LOSE || _gameType == RESULT_PVP_WIN) {
        ShowPvpResult(_gameType, game);
    } else if (_gameType == RESULT_TEAM) {
        ShowTeamResult(game);
    }
    // Earned with the payout, or not at all.
    Cs_AchievementManager::ReportBattle(_gameType == RESULT_TEAM ? 0 : 1,
                                        game != nullptr ? game->StageCount : 0, _gameType == RESULT_PVP_WIN);
    if (!payout.Commit()) RecordReload::AfterFailedAction();
}

void UIGameResult::ShowPvpResult(int _gameType, GameManager* game) {
    if (g_WinImage != nullptr) g_WinImage->SetActive(false);
    if (g_LoseImage != nullptr) g_LoseImage->SetActive(false);
    gameObject->SetActive(true);

    EnemyManager* enemies = game != nullptr ? game->_enemyManager : nullptr;
    const int gain = GetPvpExp(enemies != nullptr ? enemies->bossMakeCount_PVP_ME : 0);
    if (lbl_GetExp != nullptr) lbl_GetExp->SetText("+" + std::to_string(gain));
    if (_uiPlayerInfo != nullptr) _uiPlayerInfo->SetExp(gain);

    // Rank and threshold are read before GetRakExp takes the change, so the new total is measured
    // against the goal of the old rank. Read afterwards, a rank just gained would bring its own
    // higher goal and the gauge would not show as full.
    const int rank = CommonInfo::GetRankLevel(CommonInfo::MY_RANK_EXP());
    // At the top of the scale there is no next threshold: the gauge runs to the last one.
    const int next = CommonInfo::RankExpTable[std::clamp(rank - 1, 0, 16)];

    int change = 0;
    if (_gameType == RESULT_PVP_WIN) {
        Sound_EffectManager::Play(&Sound_EffectManager::_GameWin);
        change = RANK_POINT_WIN;
        if (g_WinImage != nullptr) g_WinImage->SetActive(true);
        if (lbl_GetRankPoint != nullptr)
            lbl_GetRankPoint->SetText("[FFDD00]+" + std::to_string(RANK_POINT_WIN) + "p");
    } else {
        Sound_EffectManager::Play(&Sound_EffectManager::_GameLose);
        change = -RANK_POINT_LOSE;
        if (g_LoseImage != nullptr) g_LoseImage->SetActive(true);
        if (lbl_GetRankPoint != nullptr)
            lbl_GetRankPoint->SetText("[F35254]-" + std::to_string(RANK_POINT_LOSE) + "p");
    }
    const int total = CommonInfo::GetRakExp(change);

    // The icon of an earlier result goes first, so icons do not pile up. The pointer is cleared
    // because no new icon is made without a CommonInfo.
    if (pvpRewardRankIcon != nullptr) GameObject::Destroy(pvpRewardRankIcon);
    pvpRewardRankIcon = nullptr;
    if (CommonInfo::_incetance != nullptr) {
        pvpRewardRankIcon = CommonInfo::_incetance->MakeRankIcon(
            std::min(rank + 1, CommonInfo::kTopRank), t_NextRankParent, Vector3{159.0f, -132.7f, 0.0f},
            Vector3{30.0f, 30.0f, 30.0f}, 4);
    }

    // Both casts keep the fraction: 150 of 200 fills 0.75. Reaching the threshold exactly gives
    // 1.0, which is enough for the rank-up effect below.
    const float fill = static_cast<float>(total) / static_cast<float>(next);
    if (sprite_RankGauge != nullptr) sprite_RankGauge->SetFillAmount(fill);
    if (lbl_RankGaugeValue != nullptr)
        lbl_RankGaugeValue->SetText(std::to_string(total) + "/" + std::to_string(next));
    if (g_RankUpEffect != nullptr) g_RankUpEffect->SetActive(fill >= 1.0f);
}

void UIGameResult::ShowTeamResult(GameManager* game) {
    Sound_EffectManager::Play(&Sound_EffectManager::_GameWin);
    gameObject->SetActive(true);
    const int stage = game != nullptr ? game->StageCount : 0;
    if (lbl_StageCount != nullptr) lbl_StageCount->SetText(GameManager::StageText(stage));
    const int gain = GetTeamExp(stage);
    if (lbl_GetExp != nullptr) lbl_GetExp->SetText("+" + std::to_string(gain));
    // The getter and the setter share one name. This write falls inside the transaction opened by
    // ShowGameResult, so the count is kept or dropped together with the experience.
    LobbyEvent::GAMERESULT_TEAM(RecordBounds::Add(LobbyEvent::GAMERESULT_TEAM(), 1));
    if (_uiPlayerInfo != nullptr) _uiPlayerInfo->SetExp(gain);
}

void UIGameResult::GotoLobby() {
    // Further presses while the scene is changing do nothing.
    if (bEnterFlag) return;
    bEnterFlag = true;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    StartCoroutine(_GotoLobby());
}

Routine UIGameResult::_GotoLobby() {
    // A scene built without a fade (tests) changes straight away.
    if (_fadeManager != nullptr) {
        _fadeManager->ShowFade("Lobby");
    } else {
        SceneManager::LoadScene("Lobby");
    }
    // The co_await is what makes this function a coroutine; the scene change has been asked for
    // before it.
    co_await NextFrame{};
}

}  // namespace qm
