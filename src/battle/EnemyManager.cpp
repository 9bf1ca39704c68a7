/*
 * Sends enemies down both lanes and keeps the lists of those still alive. In the co-operative mode
 * EnemyMake_TEAM runs two timed waves, and the death that empties the board leads through
 * NextStage_TEAMMODE to the next stage. In a duel, Update drives a timer that makes one enemy per
 * lane at a time. Both modes end in MakeEnemy, which sets an enemy's speed and health before
 * listing it.
 */
#include "battle/EnemyManager.h"

#include <algorithm>

#include "battle/BattleLog.h"
#include "battle/EnemyInfo.h"
#include "battle/GameManager.h"
#include "platform/Label.h"
#include "platform/Time.h"

namespace qm {

void EnemyManager::Awake() {
    _incetance = this;
    enemyMakeCount_PVP_ME = 0;
    enemyMakeCount_PVP_AI = 0;
    bossMakeCount_PVP_ME = 0;
    bossMakeCount_PVP_AI = 0;
}

// The test keeps a manager that is going away from clearing the pointer of one that has since
// taken its place.
void EnemyManager::OnDestroy() {
    if (_incetance == this) _incetance = nullptr;
}

void EnemyManager::Update() {
    if (_gameMode == PVP) EnemyMake_PVP();
}

int EnemyManager::GetMakeEnemyCount(int _stage) {
    static constexpr int kCount[5] = {7, 7, 8, 9, 10};
    return _stage >= 0 && _stage < 5 ? kCount[_stage] : 11;
}

// Each entry is one less than the count in GetMakeEnemyCount; change the two tables together, or
// the boss falls mid-wave or never comes.
int EnemyManager::GetBossEnemyIndex(int _stage) {
    static constexpr int kIndex[5] = {6, 6, 7, 8, 9};
    return _stage >= 0 && _stage < 5 ? kIndex[_stage] : 10;
}

// The largest divisor has to be tested first: stage 50 gives 51 and stage 30 gives 31, though both
// also divide by 10.
int EnemyManager::GetBossTemplateSlot(int _stage) {
    if (_stage % 25 == 0) return 51;
    if (_stage % 20 == 0) return 41;
    if (_stage % 15 == 0) return 31;
    if (_stage % 10 == 0) return 21;
    if (_stage % 5 == 0) return 11;
    return 1;
}

// The cut to whole points comes before the doubling, so health is always even: level 1 gives 6.96,
// then 6, then 12; level 3 gives 27.84, then 27, then 54.
int EnemyManager::GetEnemyStartHP(int _stageValue) {
    float level = static_cast<float>(_stageValue);
    float growth = level * 1.45f * 4.0f * (level * 0.2f + 1.0f);
    return 2 * static_cast<int>(growth);
}

int EnemyManager::StageCount() const {
    return _gameManager != nullptr ? _gameManager->StageCount : 0;
}

void EnemyManager::EnemyMake_TEAM() {
    BattleLog::Report(BattleLog::Stage{StageCount()});
    StartCoroutine(_enemyMake_ME_TEAM());
    StartCoroutine(_enemyMake_AI_TEAM());
}

// Both waves read the stage afresh at every step: a stage that begins while an older wave is
// still coming changes the rest of that wave too.
Routine EnemyManager::_enemyMake_ME_TEAM() {
    co_await WaitForSeconds{1.5f};
    // At stage 1 the seven enemies come from about 1.5 s to 10.5 s after the wave starts.
    for (int i = 0; i < GetMakeEnemyCount(StageCount()); ++i) {
        MakeTeamEnemy(EnemyAI::ME, i);
        co_await WaitForSeconds{1.5f};
    }
}

Routine EnemyManager::_enemyMake_AI_TEAM() {
    co_await WaitForSeconds{1.5f};
    for (int i = 0; i < GetMakeEnemyCount(StageCount()); ++i) {
        MakeTeamEnemy(EnemyAI::AI, i);
        co_await WaitForSeconds{1.5f};
    }
}

void EnemyManager::MakeTeamEnemy(EnemyAI::ENEMY_USER lane, int index) {
    int stage = StageCount();
    int slot = index == GetBossEnemyIndex(stage) ? GetBossTemplateSlot(stage) : 1;
    MakeEnemy(slot, lane, lane == EnemyAI::ME ? 0.0f : 180.0f, stage);
}

void EnemyManager::NextStage_TEAMMODE() {
    if (GameManager::m_bGamePlay && _gameMode != PVP) StartCoroutine(_nextStage_TEAMMODE());
}

Routine EnemyManager::_nextStage_TEAMMODE() {
    co_await WaitForSeconds{0.6f};
    if (_gameManager != nullptr) {
        // The stage goes up before EnemyMake_TEAM, whose waves and log entry read it.
        ++_gameManager->StageCount;
        if (_gameManager->lbl_StageText != nullptr) {
            _gameManager->lbl_StageText->SetText(GameManager::StageText(_gameManager->StageCount));
        }
    }
    EnemyMake_TEAM();
}

void EnemyManager::EnemyMake_PVP() {
    if (!GameManager::m_bGamePlay) return;
    fRegenTimer += Time::deltaTime;
    if (fRegenTimer < fRegenTime) return;
    // Resetting before the enemies are made lets a boss's deduction survive: the timer then stands
    // at -2.35, and the next pair comes after 4.1 s instead of 1.75.
    fRegenTimer = 0.0f;  // the overshoot is dropped
    MakePvpEnemy(EnemyAI::ME);
    MakePvpEnemy(EnemyAI::AI);
}

void EnemyManager::MakePvpEnemy(EnemyAI::ENEMY_USER lane) {
    bool mine = lane == EnemyAI::ME;
    int& made = mine ? enemyMakeCount_PVP_ME : enemyMakeCount_PVP_AI;
    int& waveLevel = mine ? bossMakeCount_PVP_ME : bossMakeCount_PVP_AI;

    int slot = 1;
    // Every eleventh enemy begins a new wave level; from the third on it is a boss.
    if (made % 11 == 0) {
        if (waveLevel >= 2) {
            // The 23rd enemy finds wave level 2 and gets slot 11; the bosses after it get 21, 31,
            // 41 and 51, where the cap holds.
            slot = std::min(waveLevel - 1, 5) * 10 + 1;
            // The boss buys both lanes a pause, counted on the player's lane only.
            if (mine) fRegenTimer -= 2.35f;
        }
        // Raised before MakeEnemy reads it, so the first enemies are level 1; level 0 would give
        // them no health.
        ++waveLevel;
    }
    MakeEnemy(slot, lane, mine ? -90.0f : 90.0f, waveLevel);
    ++made;
}

EnemyAI* EnemyManager::MakeEnemy(int slot, EnemyAI::ENEMY_USER lane, float facingAngle, int level) {
    if (slot < 0 || slot >= static_cast<int>(_enemyAI.size())) return nullptr;
    const Template& prefab = _enemyAI[static_cast<size_t>(slot)];
    if (!prefab) return nullptr;
    GameObject* spawn = lane == EnemyAI::ME ? t_EnemyRespawn : t_EnemyRespawn_AI;
    GameObject* copy = GameObject::Instantiate(prefab, t_EnemyContainer, Vector3{0.0f, 0.0f, 0.0f});
    if (copy == nullptr) return nullptr;
    EnemyAI* enemy = copy->GetComponent<EnemyAI>();
    EnemyInfo* info = copy->GetComponent<EnemyInfo>();
    // A template lacking either component leaves a useless copy, which is destroyed before it gets
    // a number or a place on the lists.
    if (enemy == nullptr || info == nullptr) {
        GameObject::Destroy(copy);
        return nullptr;
    }
    copy->transform.localPosition =
        spawn != nullptr ? spawn->transform.localPosition : Vector3{0.0f, 0.0f, 0.0f};
    copy->transform.localRotation = Math::Euler(0.0f, facingAngle, 0.0f);

    enemy->_enemyUser = lane;
    enemy->_enemyManager = this;
    enemy->enemyId = ++lastEnemyId_;
    // Made in the middle of a frame, it may stand in a skill area before its first frame comes.
    enemy->SetStartSpeed();
    info->SetStartHP(static_cast<float>(GetEnemyStartHP(level)));

    lst_EnemyAI.push_back(enemy);
    (lane == EnemyAI::ME ? lst_EnemyAI_ME : lst_EnemyAI_AI).push_back(enemy);
    BattleLog::Report(
        BattleLog::Spawn{enemy->enemyId, static_cast<int>(lane), slot, info->fCurrentHP, level});
    return enemy;
}

// std::erase ignores an absent value, so the lane need not be known and a repeated call does no
// harm.
void EnemyManager::RemoveEnemy(EnemyAI* _enemy) {
    std::erase(lst_EnemyAI, _enemy);
    std::erase(lst_EnemyAI_ME, _enemy);
    std::erase(lst_EnemyAI_AI, _enemy);
}

}  // namespace qm
