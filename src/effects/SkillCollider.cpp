/*
 * Turns an enemy's entry into a skill area's trigger into one hit, worth the unit's base damage
 * times a factor chosen by the area's damage type. The hit is never critical and names the unit as
 * its source.
 */
#include "effects/SkillCollider.h"

#include "battle/EnemyInfo.h"
#include "battle/MyDeckAI.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace qm {

void SkillCollider::OnTriggerEnter(Collider* other) {
    if (other == nullptr || other->gameObject->tag() != "Enemy") return;
    auto* enemy = other->gameObject->GetComponent<EnemyInfo>();
    if (enemy == nullptr) return;
    int damage = GetSkillDamage(MyDeckAI::GetHitBase(_myDeckAI), iSkillDamageType);
    enemy->SetDamage(damage, 0, nullptr, iSkillDamageType, _myDeckAI);
}

int SkillCollider::GetSkillDamage(int _base, int _damageType) {
    float factor = 0.0f;
    switch (_damageType) {
        case -13:
            factor = 1.25f;
            break;
        case -16:
            factor = 1.05f;
            break;
        case -17:
            factor = 0.95f;
            break;
        case -18:
            factor = 1.15f;
            break;
        case -19:
            factor = 0.85f;
            break;
        default:
            break;
    }
    // The cast drops the fraction: base 10 with type -13 gives 12.5, handed over as 12.
    return static_cast<int>(static_cast<float>(_base) * factor);
}

}  // namespace qm
