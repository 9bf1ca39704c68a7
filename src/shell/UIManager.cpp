/*
 * Publishes the scene's manager through a static pointer and toggles the quit popup on Escape.
 */
#include "shell/UIManager.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

namespace qm {

void UIManager::Awake() {
    _incetance = this;
}

void UIManager::OnDestroy() {
    // A later manager may have taken the pointer already; then it stays.
    if (_incetance == this) _incetance = nullptr;
}

void UIManager::Update() {
    if (g_GameExitPopup == nullptr) return;
    if (Input::GetKeyDown(KeyCode::Escape)) g_GameExitPopup->SetActive(!g_GameExitPopup->activeSelf());
}

}  // namespace qm
