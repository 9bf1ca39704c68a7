/*
 * Turns the stored team battle count and the rank points into two reward gauges, and pays a reward
 * when its claim method is called. Awake draws both gauges from the record. Each Init method also
 * keeps whether its reward is ready, and the matching GetReward method relies on that kept state,
 * so the gauge has to be drawn again after the record changes and before a claim. A claim makes
 * its changes inside one transaction and then redraws its own gauge.
 */
#include "progression/LobbyEvent.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/RecordBounds.h"
#include "progression/RecordReload.h"
#include "progression/UIRewardManager.h"
#include "shell/LobbyManager.h"
#include "shell/UIManager.h"

namespace qm {

namespace {
// Also the claimed count once everything is taken, so it is one past the last table index and has
// to be capped before a lookup.
constexpr int kRankRewardCount = static_cast<int>(std::size(CommonInfo::RankExpTable));
}  // namespace

int LobbyEvent::GAMERESULT_TEAM() {
    return RecordBounds::kCount.Clamp(PlayerPrefs::GetInt("GAMERESULT_TEAM"));
}
void LobbyEvent::GAMERESULT_TEAM(int value) {
    PlayerPrefs::SetInt("GAMERESULT_TEAM", value);
}
int LobbyEvent::PVP_REWARD() {
    return RecordBounds::kRankRewards.Clamp(PlayerPrefs::GetInt("PVP_REWARD"));
}
void LobbyEvent::PVP_REWARD(int value) {
    PlayerPrefs::SetInt("PVP_REWARD", value);
}

void LobbyEvent::Awake() {
    InitGamePlayReward_TEAM();
    InitGamePlayReward_PVP();
}

void LobbyEvent::InitGamePlayReward_TEAM() {
    // Extra battles are capped: a stored 5 shows as "3/3" with a fill of 1, while 2 gives about
    // 0.67.
    const int battles = std::min(GAMERESULT_TEAM(), TEAM_REWARD_BATTLES);
    m_fGaugeFill_TEAM = static_cast<float>(battles) / static_cast<float>(TEAM_REWARD_BATTLES);
    if (sprite_GamePlayRewardGauge_TEAM != nullptr)
        sprite_GamePlayRewardGauge_TEAM->SetFillAmount(m_fGaugeFill_TEAM);
    if (lbl_GamePlayRewardGauge_TEAM != nullptr)
        lbl_GamePlayRewardGauge_TEAM->SetText(std::to_string(battles) + "/" +
                                              std::to_string(TEAM_REWARD_BATTLES));

    const bool ready = m_fGaugeFill_TEAM >= 1.0f;
    if (g_PlayRewardBoxDisable_TEAM != nullptr) g_PlayRewardBoxDisable_TEAM->SetActive(!ready);
    if (!ready) return;
    // The lobby notice is raised only while the reward panel is not already open; nothing here
    // lowers it again.
    const bool panelShown = _lobbyManager != nullptr && _lobbyManager->TeamPlay_REWARD != nullptr &&
                            _lobbyManager->TeamPlay_REWARD->activeSelf();
    UIManager* ui = UIManager::_incetance;
    if (!panelShown && ui != nullptr && ui->g_Lobby_RewardNotice_TEAM != nullptr)
        ui->g_Lobby_RewardNotice_TEAM->SetActive(true);
}

void LobbyEvent::GetReward_TEAM() {
    PlayerPrefs::Transaction action;
    // Tests the fill as last drawn, not the stored count.
    if (m_fGaugeFill_TEAM < 1.0f) return;
    // Battles beyond the third are not carried over.
    GAMERESULT_TEAM(0);
    if (_uiRewardManager != nullptr) _uiRewardManager->ShowItemReward(UIRewardManager::ICON_PVP_KEY, 1);
    // The reload after a failed commit comes before the redraw, so the gauge shows the record as
    // it stands afterwards.
    if (!action.Commit()) RecordReload::AfterFailedAction();
    InitGamePlayReward_TEAM();
}

void LobbyEvent::InitGamePlayReward_PVP() {
    // A negative count is damaged data and reads as no reward claimed yet.
    const int claimed = std::max(PVP_REWARD(), 0);
    const int points = CommonInfo::MY_RANK_EXP();
    // After the last reward there is no next threshold: a full gauge up to the last one, nothing
    // left to claim.
    const bool allClaimed = claimed >= kRankRewardCount;
    // With all 17 claimed this stays at 16, the last entry, so both table lookups below remain in
    // range.
    const int reward = std::min(claimed, kRankRewardCount - 1);
    const int next = CommonInfo::RankExpTable[reward];
    const int prev = allClaimed ? 0 : reward == 0 ? 0 : CommonInfo::RankExpTable[reward - 1];
    // The gauge covers only the stretch between two thresholds: from 100 to 300, 200 points would
    // fill half. The fill passes 1 when the points are beyond the next threshold, which still
    // counts as ready.
    const float fill =
        allClaimed ? 1.0f : static_cast<float>(points - prev) / static_cast<float>(next - prev);
    if (sprite_GamePlayRewardGauge_PVP != nullptr) sprite_GamePlayRewardGauge_PVP->SetFillAmount(fill);
    if (lbl_GamePlayRewardGauge_PVP != nullptr)
        lbl_GamePlayRewardGauge_PVP->SetText(std::to_string(points) + "/" + std::to_string(next));
    if (lbl_RewardButtonCount_PVP != nullptr)
        lbl_RewardButtonCount_PVP->SetText("+" + std::to_string(CommonInfo::RankRewardTable[reward]));

    // Every redraw makes a new icon, so the old one goes first; clearing the pointer keeps it from
    // dangling when no new icon is made.
    if (pvpRewardRankIcon != nullptr) GameObject::Destroy(pvpRewardRankIcon);
    pvpRewardRankIcon = nullptr;
    GameObject* panel = _lobbyManager != nullptr ? _lobbyManager->PvpPlay_REWARD : nullptr;
    if (CommonInfo::_incetance != nullptr) {
        // The first reward shows rank 2, the second rank 3, and so on up to the top rank.
        pvpRewardRankIcon = CommonInfo::_incetance->MakeRankIcon(std::min(reward + 2, CommonInfo::kTopRank),
                                                                 panel, Vector3{253.0f, -11.8f, 0.0f},
                                                                 Vector3{30.0f, 30.0f, 30.0f}, 0);
    }

    // The gauge is also full once all is claimed, so that case is ruled out separately.
    m_bRewardReady_PVP = !allClaimed && fill >= 1.0f;
    if (g_RewardButton_PVP != nullptr) g_RewardButton_PVP->SetActive(m_bRewardReady_PVP);
    if (!m_bRewardReady_PVP) return;
    UIManager* ui = UIManager::_incetance;
    const bool panelShown = panel != nullptr && panel->activeSelf();
    if (!panelShown && ui != nullptr && ui->g_Lobby_RewardNotice_PVP != nullptr)
        ui->g_Lobby_RewardNotice_PVP->SetActive(true);
}

void LobbyEvent::GetReward_PVP() {
    PlayerPrefs::Transaction action;
    if (!m_bRewardReady_PVP) return;
    const int claimed = std::max(PVP_REWARD(), 0);
    // Without the gem keeper the claim would be counted unpaid.
    if (claimed >= kRankRewardCount || CommonInfo::_incetance == nullptr) return;
    const int gems = CommonInfo::RankRewardTable[claimed];
    if (_uiRewardManager != nullptr) _uiRewardManager->ShowItemReward(UIRewardManager::ICON_JEWEL, gems);
    CommonInfo::_incetance->SetJewel(gems);
    // One claim moves on by one threshold; if the points have passed the following one too, the
    // redraw leaves the button active for another claim.
    PVP_REWARD(claimed + 1);
    if (!action.Commit()) RecordReload::AfterFailedAction();
    InitGamePlayReward_PVP();
}

}  // namespace qm
