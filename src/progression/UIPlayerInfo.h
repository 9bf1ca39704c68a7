#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;
class Sprite;
class UIGameResult;

// A player panel: name, level, experience gauge and rank icon, of the player or of the duel's
// computer opponent.
class UIPlayerInfo : public Behaviour {
public:
    enum class PLAYER_TYPE : int32_t { ME = 0, AI = 1 };

    static constexpr int kRankIconScale = 27;

    PLAYER_TYPE _playerType = PLAYER_TYPE::ME;
    Label* lbl_NickName = nullptr;
    Label* lbl_Level = nullptr;
    Sprite* sprite_ExpGuage = nullptr;  ///< may be absent
    GameObject* t_RankIconParent = nullptr;
    GameObject* tempRankIcon = nullptr;
    GameObject* tempRankIcon_AI = nullptr;
    int Level = 0;  ///< the level found by the last experience check
    int RankIconDepth = 0;
    UIGameResult* _uiGameResult = nullptr;  ///< the result screen, in a battle

    static int PLAYER_LEVEL();
    static void PLAYER_LEVEL(int value);
    static int PLAYER_EXP();
    static void PLAYER_EXP(int value);

    // Draws the panel of the player or of the opponent.
    void Start() override;

    // Adds experience, levels up through every threshold it passes and redraws; nothing at the top
    // level. 0 only redraws.
    void SetExp(int _getExp);

    // The opponent's rank for its level: a draw from a range that widens with the level.
    static int DrawOpponentRank(int level);

private:
    // One level up: stores Level, shows it, pays 2 rune stones and checks the next threshold.
    void LevelUP();
    void Draw();
    void ShowRankIcon(GameObject*& slot, int rank, int depth);
};

}  // namespace qm
