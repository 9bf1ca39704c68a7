#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// A shop control that opens one window in place of another.
class ShopPopup : public Behaviour {
public:
    GameObject* g_Popup = nullptr;   ///< opened; may be absent
    GameObject* g_Window = nullptr;  ///< closed; may be absent

    void OnClick() override { ShowWindow(); }
    void ShowWindow();
};

}  // namespace qm
