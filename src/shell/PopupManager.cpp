/*
 * Opens the quit popup while Escape is held, writes its message and records why it is open.
 */
#include "shell/PopupManager.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "shell/Cs_Localization_UITEXT.h"

namespace qm {

void PopupManager::Awake() {
    _instance = this;
}

void PopupManager::OnDestroy() {
    // Clears the pointer only if it is still this popup's, since another one's Awake may have
    // replaced it.
    if (_instance == this) _instance = nullptr;
}

void PopupManager::ShowPopup(int _index) {
    if (g_UiPopup != nullptr) g_UiPopup->SetActive(true);
    if (lbl_Text != nullptr) lbl_Text->SetText(PopupText(_index));
    m_iMessageIndex = _index;
}

std::string PopupManager::PopupText(int /*_index*/) const {
    // Number 0 means no table text is set, so szMessage is shown as it stands.
    return szMessageText != 0 ? Cs_Localization_UITEXT::GetGameText(szMessageText) : szMessage;
}

void PopupManager::Update() {
    if (Input::GetKey(KeyCode::Escape)) ShowPopup(kQuitMessage);
}

}  // namespace qm
