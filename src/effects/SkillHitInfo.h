#pragma once

#include "platform/Behaviour.h"

namespace qm {

class MyDeckAI;
class SkillCollider;

// A skill area: hurts every enemy that touches its trigger part.
class SkillHitInfo : public Behaviour {
public:
    SkillCollider* _skillCollider = nullptr;  ///< the trigger part, a child object
    float fColliderOnDelay = 0.0f;            ///< seconds before the trigger part is shown
    MyDeckAI* _myDeckAI = nullptr;            ///< set by the pool
};

}  // namespace qm
