/*
 * Lets a pooled text copy hide itself and restart its tweens.
 */
#include "effects/pool_child.h"

#include "platform/GameObject.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"

namespace qm {

void pool_child::SetHide() {
    gameObject->SetActive(false);
}

void pool_child::Replay() {
    Tween* tweens[] = {_tweenPosition, _tweenScale, _tweenAlpha};
    for (Tween* tween : tweens) {
        // A copy may carry only some of the three tweens.
        if (tween == nullptr) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace qm
