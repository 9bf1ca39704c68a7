#pragma once

#include "platform/Behaviour.h"

namespace qm {

class MyDeckAI;

// The trigger part of a skill area.
class SkillCollider : public Behaviour {
public:
    MyDeckAI* _myDeckAI = nullptr;  ///< set by the pool
    int iSkillDamageType = 0;

    // An enemy stepping into the area takes one hit of the area's damage type.
    void OnTriggerEnter(Collider* other) override;

    // What one area hit hands over for a base damage: the base times the type's factor, cut to a
    // whole number; 0 for a type without a factor.
    static int GetSkillDamage(int _base, int _damageType);
};

}  // namespace qm
