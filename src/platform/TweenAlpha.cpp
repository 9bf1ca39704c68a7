#include "platform/TweenAlpha.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace qm {

void TweenAlpha::Sample(float factor) {
    float value = from * (1.0f - factor) + to * factor;
    if (auto* label = gameObject->GetComponent<Label>()) label->SetAlpha(value);
    if (auto* sprite = gameObject->GetComponent<Sprite>()) sprite->SetAlpha(value);
}

}  // namespace qm
