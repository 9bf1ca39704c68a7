#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// Shows its tip while the control is held down.
class TooltipManager : public Behaviour {
public:
    GameObject* g_Tip = nullptr;

    void OnPress(bool isDown) override;
};

}  // namespace qm
