#pragma once

#include <string>

#include "platform/Singleton.h"

namespace qm {

class GameObject;
class Label;

// The quit-confirmation popup that the back key opens; one for the whole run.
class PopupManager : public Singleton<PopupManager> {
public:
    static constexpr const char* kClassName = "PopupManager";
    static constexpr int kQuitMessage = 1;  ///< the popup asks whether to quit

    static inline int m_iMessageIndex = 0;  ///< why the popup is open; kept after it closes

    GameObject* g_UiPopup = nullptr;
    Label* lbl_Text = nullptr;
    std::string szMessage;

    void ShowPopup(int _index);
    std::string PopupText(int _index) const;
    // While the back key is held the quit popup is shown again every frame.
    void Update() override;
};

}  // namespace qm
