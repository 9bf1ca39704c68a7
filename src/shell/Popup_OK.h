#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// The quit popup's confirm button.
class Popup_OK : public Behaviour {
public:
    GameObject* g_Window = nullptr;

    // Closes the window and quits, but only while the popup asks whether to quit.
    void OnClick() override;
};

}  // namespace qm
