/*
 * Restarts the listed tweens on each showing; entries must not be null.
 */
#include "platform/AppearAnimation.h"

#include "platform/Tween.h"

namespace qm {

void AppearAnimation::OnEnable() {
    for (Tween* tween : tweens) {
        tween->PlayForward();
        tween->ResetToBeginning();
    }
}

}  // namespace qm
