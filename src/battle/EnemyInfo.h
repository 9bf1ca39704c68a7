#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class EnemyAI;
class GameManager;
class GameObject;
class MeshRenderer;
class MyDeckAI;
class ObjectPool;
class Sprite;

// An enemy's health, the hits it takes, its freeze or slow, stun and poison, and its death, which
// pays the side whose unit made the kill.
class EnemyInfo final : public Behaviour {
public:
    enum E_EnemyState : int32_t { IDLE = 0, DIE = 1 };
    enum E_EnemyType : int32_t { NORMAL = 0, LARE = 1, BOSS = 2 };

    E_EnemyState e_enemyState = IDLE;
    E_EnemyType e_enemyType = NORMAL;
    float fCurrentHP = 0.0f;
    float fLastHP = 0.0f;  ///< full health, for the bar
    Sprite* sprite_HP = nullptr;
    EnemyAI* _enemyAI = nullptr;
    MeshRenderer* _enemyMeshRender = nullptr;  ///< its colour is tinted by the status effects
    bool bStunState = false;
    bool bPoisonState = false;
    float fFrozenValue = 0.0f;  ///< percent of the freeze or slow running; 0 when none
    GameObject* g_FrozenEffect = nullptr;
    GameObject* g_StunEffect = nullptr;
    float frozenMoveSpeed = 0.0f;  ///< the speed when the freeze or slow began
    float StunMoveSpeed = 0.0f;    ///< the speed when the stun began

    // Full health from the health it is made with; a boss has three times that. Given by the maker
    // as it places the enemy, so that a hit in that same frame comes off the full health.
    void SetStartHP(float hp);
    // An enemy placed by anything else takes its full health here, from fCurrentHP.
    void Start() override;

    // One hit of a damage type for the unit that caused it (which may be absent); the pool
    // argument is unused.
    void SetDamage(int damage, int criState, ObjectPool* _poolHitEffect, int _damageType,
                   MyDeckAI* _myDeckAI);
    void SetDie(MyDeckAI* _myDeckAI);
    // _value percent off the present speed for _sec seconds; 100 is a full freeze, which nothing
    // renews until it ends.
    void SetFrozen(float _sec, float _value);
    void SetStun(float _sec);
    // _count ticks of damage from the poisoning unit; a running poison is never renewed.
    void SetPoison(int _count, MyDeckAI* _myDeckAI);

    void EndFrozen();
    void EndStun();

    Routine _frozenRoutine(float _sec);
    Routine _stunRoutine(float _sec);
    Routine _poisonRoutine(int _count, MyDeckAI* _myDeckAI);

private:
    bool healthGiven_ = false;

    GameManager* Game() const;
    int EnemyId() const;
    void Tint(float r, float g, float b);
};

}  // namespace qm
