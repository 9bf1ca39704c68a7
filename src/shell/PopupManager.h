#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// The lobby's quit-confirmation popup, which the back key opens. It belongs to its scene, like
// every other window: a battle has a quit popup of its own, and a popup carried along would open
// beside that one and outlive the screen it was opened over.
class PopupManager : public Behaviour {
public:
    static constexpr int kQuitMessage = 1;  ///< the popup asks whether to quit

    static inline PopupManager* _instance = nullptr;  ///< the current scene's, or null
    static inline int m_iMessageIndex = 0;            ///< why the popup is open; kept after it closes

    GameObject* g_UiPopup = nullptr;
    Label* lbl_Text = nullptr;
    std::string szMessage;
    int szMessageText = 0;  ///< when set, the text number the message is read from as it is shown

    void Awake() override;
    void OnDestroy() override;

    void ShowPopup(int _index);
    // The message, in the language of the moment when it comes from the text table.
    std::string PopupText(int _index) const;
    // While the back key is held the quit popup is shown again every frame.
    void Update() override;
};

}  // namespace qm
