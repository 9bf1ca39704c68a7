#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class EnemyAI;
class GameManager;
class GameObject;

// The battle's enemies: co-operative stages with their waves, the duel's paired stream, and the
// lists in which every other battle object finds the living enemies.
class EnemyManager : public Behaviour {
public:
    // Co-operative stages or a duel.
    enum GAME_MODE : int32_t { TEAM = 0, PVP = 1 };

    static inline EnemyManager* _incetance = nullptr;

    GAME_MODE _gameMode = TEAM;
    std::vector<EnemyAI*> _enemyAI = std::vector<EnemyAI*>(55, nullptr);  ///< templates; slots 1, 11, 21, 31, 41, 51
    GameManager* _gameManager = nullptr;
    GameObject* t_EnemyRespawn = nullptr;
    GameObject* t_EnemyRespawn_AI = nullptr;
    GameObject* t_EnemyContainer = nullptr;

    std::vector<EnemyAI*> lst_EnemyAI;     ///< every living enemy, in order of creation
    std::vector<EnemyAI*> lst_EnemyAI_ME;  ///< the player's lane
    std::vector<EnemyAI*> lst_EnemyAI_AI;  ///< the computer side's lane

    float fRegenTimer = -3.0f;
    float fRegenTime = 1.75f;
    int enemyMakeCount_PVP_ME = 0;
    int enemyMakeCount_PVP_AI = 0;
    int bossMakeCount_PVP_ME = 0;
    int bossMakeCount_PVP_AI = 0;

    void Awake() override;
    void OnDestroy() override;

    // Starts the current stage's two waves.
    void EnemyMake_TEAM();
};

}  // namespace qm
