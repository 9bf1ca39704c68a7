/*
 * Quits the application from the popup's confirm button, guarded by the index PopupManager last
 * stored.
 */
#include "shell/Popup_OK.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "shell/PopupManager.h"

namespace qm {

void Popup_OK::OnClick() {
    // The index starts at 0, which fails this test.
    if (PopupManager::m_iMessageIndex != PopupManager::kQuitMessage) return;
    if (g_Window != nullptr) g_Window->SetActive(false);
    Application::Quit();
}

}  // namespace qm
