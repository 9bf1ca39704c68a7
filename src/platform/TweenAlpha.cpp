/*
 * Blends two alphas linearly and writes the result to the object's label and sprite, whichever
 * exist.
 */
#include "platform/TweenAlpha.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace qm {

void TweenAlpha::Sample(float factor) {
    float value = from * (1.0f - factor) + to * factor;
    if (!lookedUp_) {
        label_ = gameObject->GetComponent<Label>();
        sprite_ = gameObject->GetComponent<Sprite>();
        // Set even when neither was found, so a component added later is not picked up.
        lookedUp_ = true;
    }
    if (label_ != nullptr) label_->SetAlpha(value);
    if (sprite_ != nullptr) sprite_->SetAlpha(value);
}

}  // namespace qm
