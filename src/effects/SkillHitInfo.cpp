#include "effects/SkillHitInfo.h"

#include "battle/MyDeckAI.h"
#include "effects/SkillCollider.h"
#include "platform/GameObject.h"

namespace qm {

// Each showing scales from the template's own size, so repeated showings never compound.
void SkillHitInfo::Awake() {
    templateScale_ = transform().localScale;
}

void SkillHitInfo::OnEnable() {
    int damageType = _skillCollider != nullptr ? _skillCollider->iSkillDamageType : 0;
    float scale = 1.0f + GetAreaOption(damageType, _myDeckAI) * 0.01f;
    transform().localScale = templateScale_ * scale;
    if (fColliderOnDelay <= 0.0f) return;
    // Hidden again on every showing, not only the first: a reused copy must wait its delay too.
    if (_skillCollider != nullptr) _skillCollider->gameObject->SetActive(false);
    Invoke([this] { Enable(); }, fColliderOnDelay);
}

void SkillHitInfo::Enable() {
    if (_skillCollider != nullptr) _skillCollider->gameObject->SetActive(true);
}

float SkillHitInfo::GetAreaOption(int _damageType, const MyDeckAI* _myDeckAI) {
    if (_myDeckAI == nullptr) return 0.0f;
    switch (_damageType) {
        case -13:
            return _myDeckAI->GetRuneOption(35);
        case -16:
            return _myDeckAI->GetRuneOption(65);
        case -17:
            return _myDeckAI->GetRuneOption(75);
        case -18:
            return _myDeckAI->GetRuneOption(85);
        case -19:
            return _myDeckAI->GetRuneOption(95);
        default:
            return 0.0f;
    }
}

}  // namespace qm
