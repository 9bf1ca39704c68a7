#pragma once

#include <cstdint>

#include "battle/EnemyHold.h"
#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class Animator;
class DeckInfo;
class EnemyAI;
class EnemyManager;
class GameObject;
class Sprite;

// The combat part of a unit on the board, of either side: its attack clock, the enemy it shoots,
// the wind-up and turn of each attack, and the mana that turns every so many shots into its skill.
class MyDeckAI : public Behaviour {
public:
    enum DECK_TYPE : int32_t { ARCHER = 0, WIZARD = 1 };
    enum DECK_ELEMENTAL : int32_t { ICE = 0, POISON = 1, FIRE = 2, LIGHT = 3 };
    // Who owns a unit: the player or the computer side.
    enum DECK_USER : int32_t { ME = 0, AI = 1 };

    DECK_ELEMENTAL _deckElemental = ICE;
    DECK_USER _deckUser = ME;        ///< ME in the templates; the computer side sets AI when it places one
    DeckInfo* _deckInfo = nullptr;   ///< the unit's board record
    EnemyAI* enemyTarget = nullptr;  ///< the enemy it shoots at; cleared when it makes the kill
    // Aims at this enemy (or none), holding it while it does.
    void SetEnemyTarget(EnemyAI* enemy);
    DECK_TYPE _deckType = ARCHER;
    Animator* _animPlayer = nullptr;
    GameObject* g_ElementalUpgradeEffect = nullptr;  ///< replayed when the unit's element is upgraded
    Sprite* sprite_MP = nullptr;                     ///< the mana bar: _CurrentMP / _LastMP

    EnemyManager* _enemyManager = nullptr;  ///< taken when the unit starts
    float fCurrentTime = 0.0f;              ///< the attack clock: time during which the unit could attack
    float fLastTime = 0.0f;                 ///< the clock at the last attack start
    float fAttackSpeed = 0.0f;              ///< seconds between attacks, fixed when the unit starts
    bool lookFlag = false;                  ///< turning toward the target

    ~MyDeckAI() override;
    // The player cannot touch a computer side's unit.
    void Start() override;
    void Update() override;
    // A unit taken off the board (merged away) aims at nothing more, and turns no more, so its last
    // target can go.
    void OnDisable() override;

    // One step of the attack clock; a held unit's clock, and every clock outside a battle, stands still.
    void updateAttack();
    // One attack: pick or keep a target in reach, turn, wind up, then a shot or the skill.
    Routine FireBullet();
    // The wind-up: _loopCount passes of 0.1 s and a frame, cut short when the target is lost.
    Routine targetCheck(int _loopCount);
    // One frame's step of the turn toward the enemy that an attack makes while it lasts
    // (UnitTurning steps them all).
    void TurnToward(const EnemyAI* _enemy);
    // The nearest living enemy of the lanes this unit guards, or null.
    EnemyAI* GetEnemyTarget() const;

    void IncreaseMP();
    bool bSkillPossibleState() const;
    void FireSkill(EnemyAI* _targetEnemyAI);

    // What shots and skill areas read of the unit that fired them; a null unit is nobody's.
    static int GetDeckIndex(const MyDeckAI* _myDeckAI);
    static DECK_USER GetDeckUser(const MyDeckAI* _myDeckAI);
    // The base of one shot or area hit: the unit's damage and a whole number drawn from 0 to 2.
    static int GetHitBase(const MyDeckAI* _myDeckAI);
    // An option of this unit's side's rune table.
    float GetRuneOption(int _optionIndex) const;

    static constexpr float kAttackReach = 7.3f;  ///< an enemy this far away or farther is not attacked

private:
    EnemyHold targetHold_;  ///< on enemyTarget

    // A unit's turns often repeat the one before: several turning routines toward one target in a
    // frame, or a fallen target that stands still. The maths is pure, so the last answer stands in.
    struct TurnMemo {
        bool aimed = false;
        Vector3 line{};
        Quaternion toward = Math::kIdentity;
        bool turned = false;
        Quaternion from = Math::kIdentity;
        float weight = 0.0f;
        Quaternion result = Math::kIdentity;
    };
    TurnMemo turnMemo_;
    // The rotation one turning step gives: from blended toward the look along line by weight.
    Quaternion TurnStep(Vector3 line, Quaternion from, float weight);

    Vector3 ArcherShotPoint() const;
    Vector3 WizardShotPoint() const;
    void FireNormalShot(EnemyAI* target);
    void ShowMana();
};

}  // namespace qm
