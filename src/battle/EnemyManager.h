#pragma once

#include <cstdint>
#include <vector>

#include "battle/EnemyAI.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace qm {

class GameManager;

// The battle's enemies: co-operative stages with their waves, the duel's paired stream, and the
// lists in which every other battle object finds the living enemies.
class EnemyManager : public Behaviour {
public:
    // Co-operative stages or a duel.
    enum GAME_MODE : int32_t { TEAM = 0, PVP = 1 };

    static inline EnemyManager* _incetance = nullptr;

    GAME_MODE _gameMode = TEAM;
    std::vector<Template> _enemyAI = std::vector<Template>(55);  ///< templates; slots 1, 11, 21, 31, 41, 51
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
    // The duel spawner runs every frame of a duel.
    void Update() override;

    // Starts the current stage's two waves.
    void EnemyMake_TEAM();
    // The board has just emptied: the next co-operative stage follows while the battle runs.
    void NextStage_TEAMMODE();
    // One enemy down each lane every fRegenTime seconds of a running duel.
    void EnemyMake_PVP();

    // Enemies per lane in a stage.
    static int GetMakeEnemyCount(int _stage);
    // Which enemy of a stage's wave (from 0) may be its boss: always the last one.
    static int GetBossEnemyIndex(int _stage);
    // The template of a stage's boss enemy: stages divisible by 25, 20, 15, 10, 5 in that order
    // have one; any other stage gets the ordinary enemy (slot 1).
    static int GetBossTemplateSlot(int _stage);
    // Starting health of an enemy of this level (stage or duel wave level), before a boss triples it.
    static int GetEnemyStartHP(int _stageValue);

    // Takes a dead or escaped enemy off every list.
    void RemoveEnemy(EnemyAI* _enemy);
    // A copy of the template in a slot at the lane's spawn point, facing facingAngle degrees about
    // the vertical, with the health of an enemy of that level, on the lists; null when the slot
    // holds no enemy template.
    EnemyAI* MakeEnemy(int slot, EnemyAI::ENEMY_USER lane, float facingAngle, int level);

    Routine _enemyMake_ME_TEAM();
    Routine _enemyMake_AI_TEAM();
    Routine _nextStage_TEAMMODE();

private:
    int StageCount() const;
    void MakeTeamEnemy(EnemyAI::ENEMY_USER lane, int index);
    void MakePvpEnemy(EnemyAI::ENEMY_USER lane);

    int lastEnemyId_ = 0;  ///< enemies are numbered from 1 within the battle
};

}  // namespace qm
