/*
 * Runs the battle's opening and offers the other battle code its shared pools, texts and flags.
 * Start launches playStage, which sets the stage, raises m_bGamePlay, starts the co-operative
 * waves and then the computer side, with pauses between them.
 */
#include "battle/GameManager.h"

#include <cstdio>

#include "battle/AIDeckManager.h"
#include "battle/EnemyManager.h"
#include "effects/ObjectPool.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "shell/BGM_Sound.h"
#include "shell/UIManager.h"

namespace qm {

void GameManager::Awake() {
    _incetance = this;
    StageCount = 0;
}

void GameManager::OnDestroy() {
    if (_incetance == this) _incetance = nullptr;
}

void GameManager::Start() {
    BGM_Sound* music = BGM_Sound::Instance();
    music->SOUNDPLAY_BGM(music->_bgm_GamePlay);
    StartCoroutine(playStage());
}

// Callers get null both for a grade without an effect and when no battle exists, so they must test
// the result.
ObjectPool* GameManager::MergeEffectPool(int grade) {
    if (_incetance == nullptr) return nullptr;
    switch (grade) {
        case 2:
            return _incetance->_poolMergeEffect01;
        case 3:
            return _incetance->_poolMergeEffect02;
        case 4:
            return _incetance->_poolMergeEffect03;
        default:
            return nullptr;
    }
}

std::string GameManager::StageText(int stage) {
    // Sixteen characters hold any 32-bit int with its sign and terminator; stage 7 becomes "07"
    // and 120 stays "120".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", stage);
    return std::string("STAGE ") + digits;
}

Routine GameManager::playStage() {
    GameObject* touchBlock = _uiManager != nullptr ? _uiManager->Panel_TouchBlock : nullptr;
    if (touchBlock != nullptr) touchBlock->SetActive(true);
    StageCount = 1;
    co_await WaitForSeconds{1.0f};

    if (g_GameReadyImage != nullptr) g_GameReadyImage->SetActive(true);
    // A duel's spawn timer starts counting here, 1.4 s before the co-operative waves are started;
    // from -3 it needs 4.75 s to reach its first pair.
    m_bGamePlay = true;
    if (lbl_StageText != nullptr) lbl_StageText->SetText(StageText(StageCount));
    co_await WaitForSeconds{1.4f};

    if (_enemyManager != nullptr && _enemyManager->_gameMode == EnemyManager::TEAM)
        _enemyManager->EnemyMake_TEAM();
    if (g_GameGoImage != nullptr) g_GameGoImage->SetActive(true);
    co_await WaitForSeconds{0.4f};

    if (_aiDeckManager != nullptr) _aiDeckManager->StartAI();
    if (touchBlock != nullptr) touchBlock->SetActive(false);
}

void GameManager::ShowDamageText(Vector3 _makePos, int _damage, int _cri) {
    if (_poolDamageText == nullptr) return;
    _poolDamageText->ObjectMake_LABEL_TweenPos_Color(_makePos, std::to_string(_damage),
                                                     _cri == 1 ? "Cri" : "red");
}

void GameManager::ShowImageText(Vector3 _makePos, int _itemValue) {
    if (_poolImageText == nullptr) return;
    _poolImageText->ObjectMake_ItemValue(_makePos, true, 1, _itemValue);
}

}  // namespace qm
