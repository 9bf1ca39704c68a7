#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class MyDeckAI;
class SkillCollider;

// A skill area: hurts every enemy that touches its trigger part.
class SkillHitInfo final : public Behaviour {
public:
    SkillCollider* _skillCollider = nullptr;  ///< the trigger part, a child object
    float fColliderOnDelay = 0.0f;            ///< seconds before the trigger part is shown
    MyDeckAI* _myDeckAI = nullptr;            ///< set by the pool

    void Awake() override;
    // Every showing sizes the area by the unit's area rune and, with a delay, holds the trigger back.
    void OnEnable() override;
    // Shows the trigger part.
    void Enable();

    // The area rune option (percent of extra size) for a skill-area damage type, from the unit's
    // rune array; 0 for other types and for no unit.
    static float GetAreaOption(int _damageType, const MyDeckAI* _myDeckAI);

private:
    Vector3 templateScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace qm
