#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameManager;
class GameObject;
class Label;

// The result screen: stops the battle and, later, pays experience and rank points and leads back
// to the lobby.
class UIGameResult : public Behaviour {
public:
    GameManager* _gameManager = nullptr;
    Label* lbl_StageCount = nullptr;
    Label* lbl_GetExp = nullptr;
    bool bEnterFlag = false;  ///< the way to the lobby has been taken
    GameObject* g_WinImage = nullptr;
    GameObject* g_LoseImage = nullptr;
    GameObject* g_LevelUP = nullptr;  ///< the level-up sign, shown by the player panel's level-up
    Label* lbl_myLevel = nullptr;

    int m_iResultCode = 0;  ///< the code the battle ended with: 1, 11 or 12; 0 while it runs

    // The battle is over with this result code; only the first call counts.
    void ShowGameResult(int _gameType);
};

}  // namespace qm
