#pragma once

#include "platform/Behaviour.h"

namespace qm {

class MyDeckAI;

// The trigger part of a skill area.
class SkillCollider : public Behaviour {
public:
    MyDeckAI* _myDeckAI = nullptr;  ///< set by the pool
    int iSkillDamageType = 0;
};

}  // namespace qm
