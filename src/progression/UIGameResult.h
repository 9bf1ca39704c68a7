#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace qm {

class FadeManager;
class GameManager;
class GameObject;
class Label;
class Sprite;
class UIPlayerInfo;

// The result screen: stops the battle, pays experience and, in a duel, rank points, and leads
// back to the lobby.
class UIGameResult : public Behaviour {
public:
    static constexpr int RESULT_TEAM = 1;  ///< co-operative battle over
    static constexpr int RESULT_PVP_LOSE = 11;
    static constexpr int RESULT_PVP_WIN = 12;
    static constexpr int RANK_POINT_WIN = 25;
    static constexpr int RANK_POINT_LOSE = 14;

    GameManager* _gameManager = nullptr;
    UIPlayerInfo* _uiPlayerInfo = nullptr;
    FadeManager* _fadeManager = nullptr;
    Label* lbl_StageCount = nullptr;
    Label* lbl_GetExp = nullptr;
    bool bEnterFlag = false;  ///< the way to the lobby has been taken
    GameObject* g_WinImage = nullptr;
    GameObject* g_LoseImage = nullptr;
    Label* lbl_GetRankPoint = nullptr;
    Label* lbl_RankGaugeValue = nullptr;
    Sprite* sprite_RankGauge = nullptr;
    GameObject* pvpRewardRankIcon = nullptr;  ///< the rank icon made last, if any
    GameObject* t_NextRankParent = nullptr;
    GameObject* g_RankUpEffect = nullptr;
    GameObject* g_LevelUP = nullptr;  ///< the level-up sign, shown by the level-up step
    Label* lbl_myLevel = nullptr;

    int m_iResultCode = 0;  ///< the code the battle ended with: 1, 11 or 12; 0 while it runs

    // The battle is over with this result code; only the first call counts.
    void ShowGameResult(int _gameType);
    // The result screen's button: back to the lobby, once.
    void GotoLobby();

    // Experience of a duel with _bossCount groups begun on the player's lane, and of a
    // co-operative battle ended at _stage.
    static int GetPvpExp(int _bossCount);
    static int GetTeamExp(int _stage);

private:
    void ShowPvpResult(int _gameType, GameManager* game);
    void ShowTeamResult(GameManager* game);
    Routine _GotoLobby();
};

}  // namespace qm
