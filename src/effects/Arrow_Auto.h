#pragma once

#include <cstdint>

#include "battle/EnemyHold.h"
#include "platform/Behaviour.h"

namespace qm {

class EnemyAI;
class MyDeckAI;
class Transform;

// A homing shot: flies to one enemy and hurts it with the damage type of its kind.
class Arrow_Auto : public Behaviour {
public:
    enum MissileType : int32_t {
        NONE = 0,
        ARROW = 1,
        FIREBALL = 2,
        ARCHER_ICE01 = 3,
        ARCHER_POISON01 = 4,
        ARCHER_FIRE01 = 5,
        ARCHER_LIGHT01 = 6,
        WIZARD_ICE01 = 7,
        WIZARD_POISON01 = 8,
        WIZARD_FIRE01 = 9,
        WIZARD_LIGHT01 = 10,
    };

    MissileType _missileType = NONE;
    Transform* trs_arrow = nullptr;    ///< the part that moves
    EnemyAI* EnemyAiTarget = nullptr;  ///< set by the pool on hand-out
    MyDeckAI* _myDeckAI = nullptr;     ///< the unit that fired; set by the pool
    float f_boss_distance = 0.0f;      ///< ground distance to the target this frame
    float fArrowSpeed = 0.0f;          ///< units per second
    float f_destroyDis = 0.33f;        ///< hit distance
    int iDamageType = 0;               ///< handed to the enemy; set from _missileType every frame

    // Each frame the shot flies one step toward its target and hits it once close enough.
    void Update() override;
    // A shot in flight holds its target, which may die before the shot arrives.
    void OnEnable() override;
    void OnDisable() override;
    // Starts one run of the flight step as a routine (a frame's Update takes the step directly).
    void Move();
    Routine _move();

    // What a hit hands over for a base damage: type 0 the base itself, the ice and poison skill
    // shots the base times their factor cut to a whole number, every other type nothing.
    static int GetShotDamage(int _base, int _damageType);

private:
    EnemyHold targetHold_;

    void FlyStep();
    void Hit();
};

}  // namespace qm
