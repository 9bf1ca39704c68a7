#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class AIDeckManager;
class DeckPosition;
class EnemyManager;
class GameObject;
class Label;
class ObjectPool;
class UIManager;

// The battle's root: the battle-wide flags and gold, both sides' board cells, every pool the
// battle draws shots, effects and floating texts from, and the opening sequence.
class GameManager : public Behaviour {
public:
    static inline GameManager* _incetance = nullptr;
    static inline bool m_bGamePlay = false;  ///< the battle is running
    static inline int GameGold = 0;          ///< the player's gold; changed only through CommonInfo::SetGold

    std::vector<DeckPosition*> _deckPositions;
    std::vector<DeckPosition*> _AI_DeckPositions;

    ObjectPool* _poolBullet_Arrow = nullptr;
    ObjectPool* _poolBullet_ArcherIce01 = nullptr;
    ObjectPool* _poolBullet_ArcherPoison01 = nullptr;
    ObjectPool* _poolBullet_ArcherFire01 = nullptr;
    ObjectPool* _poolBullet_ArcherLight01 = nullptr;
    ObjectPool* _poolBullet_ArcherIceHit01 = nullptr;
    ObjectPool* _poolBullet_ArcherPoisonHit01 = nullptr;
    ObjectPool* _poolBullet_ArcherFireHit01 = nullptr;
    ObjectPool* _poolBullet_ArcherLightHit01 = nullptr;
    ObjectPool* _poolBullet_ArcherLightChain01 = nullptr;
    ObjectPool* _poolBullet_MagicBall_Ice = nullptr;
    ObjectPool* _poolBullet_MagicBall_Poision = nullptr;
    ObjectPool* _poolBullet_MagicBall_Fire = nullptr;
    ObjectPool* _poolBullet_MagicBall_Light = nullptr;
    ObjectPool* _poolBullet_WizardIce01 = nullptr;
    ObjectPool* _poolBullet_WizardPoison01 = nullptr;
    ObjectPool* _poolBullet_WizardFire01 = nullptr;
    ObjectPool* _poolBullet_WizardLight01 = nullptr;
    ObjectPool* _poolBullet_WizardPoisonHit01 = nullptr;
    ObjectPool* _poolBullet_WizardFireHit01 = nullptr;
    ObjectPool* _poolBullet_WizardLightHit01 = nullptr;
    ObjectPool* _poolBullet_ArrowHit = nullptr;
    ObjectPool* _poolDeadEffect_ME = nullptr;
    ObjectPool* _poolDeadEffect_AI = nullptr;
    ObjectPool* _poolMergeEffect01 = nullptr;
    ObjectPool* _poolMergeEffect02 = nullptr;
    ObjectPool* _poolMergeEffect03 = nullptr;
    ObjectPool* _poolImageText = nullptr;
    ObjectPool* _poolDamageText = nullptr;

    GameObject* g_GoldUpgradeEffect = nullptr;
    GameObject* g_GameReadyImage = nullptr;
    GameObject* g_GameGoImage = nullptr;

    EnemyManager* _enemyManager = nullptr;
    AIDeckManager* _aiDeckManager = nullptr;
    UIManager* _uiManager = nullptr;
    Label* lbl_StageText = nullptr;

    int StageCount = 0;  ///< the co-operative stage, 1 from the opening on

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The floating damage number of a hit: "Cri" style for a critical one, "red" otherwise.
    void ShowDamageText(Vector3 _makePos, int _damage, int _cri);
    // The floating gold amount of a kill.
    void ShowImageText(Vector3 _makePos, int _itemValue);

    // The merge effect for a unit of the new grade (2 to 4); none for another grade or no battle.
    static ObjectPool* MergeEffectPool(int grade);

    // The stage label's text: "STAGE " and the stage with at least two digits.
    static std::string StageText(int stage);

    // The opening: touches blocked for 2.8 s, ready, go, the first waves, the computer side.
    Routine playStage();
};

}  // namespace qm
