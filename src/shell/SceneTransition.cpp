/*
 * Activates the object that holds the current panel's animator, or does nothing without one.
 */
#include "shell/SceneTransition.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace qm {

void SceneTransition::PlayTransition() {
    if (currentPanelAnimator != nullptr) currentPanelAnimator->gameObject->SetActive(true);
}

}  // namespace qm
