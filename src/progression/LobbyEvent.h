#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;
class LobbyManager;
class Sprite;
class UIRewardManager;

// The lobby's two play rewards: a duel key for every three co-operative battles, and gems for
// each rank threshold the rank points have passed, claimed one at a time.
class LobbyEvent : public Behaviour {
public:
    static constexpr int TEAM_REWARD_BATTLES = 3;

    LobbyManager* _lobbyManager = nullptr;
    UIRewardManager* _uiRewardManager = nullptr;
    Sprite* sprite_GamePlayRewardGauge_TEAM = nullptr;
    Label* lbl_GamePlayRewardGauge_TEAM = nullptr;
    GameObject* g_PlayRewardBoxDisable_TEAM = nullptr;  ///< covers the reward while it cannot be claimed
    Sprite* sprite_GamePlayRewardGauge_PVP = nullptr;
    Label* lbl_GamePlayRewardGauge_PVP = nullptr;
    GameObject* g_RewardButton_PVP = nullptr;
    Label* lbl_RewardButtonCount_PVP = nullptr;
    GameObject* pvpRewardRankIcon = nullptr;  ///< the rank icon made last, if any

    // Co-operative battles since the key was last claimed, and rank rewards claimed.
    static int GAMERESULT_TEAM();
    static void GAMERESULT_TEAM(int value);
    static int PVP_REWARD();
    static void PVP_REWARD(int value);

    void Awake() override;

    void InitGamePlayReward_TEAM();
    void InitGamePlayReward_PVP();
    // The two claim buttons; each grants only while its gauge is full.
    void GetReward_TEAM();
    void GetReward_PVP();

private:
    float m_fGaugeFill_TEAM = 0.0f;   ///< as last drawn
    bool m_bRewardReady_PVP = false;  ///< the next rank reward's threshold is reached, as last drawn
};

}  // namespace qm
