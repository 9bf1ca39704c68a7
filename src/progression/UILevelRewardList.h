#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// One row of the level reward track: its level, both amounts, lock covers and claimed marks.
class UILevelRewardList : public Behaviour {
public:
    Label* lbl_LevelText = nullptr;
    Label* lbl_RewardValue_Basic = nullptr;
    Label* lbl_RewardValue_Special = nullptr;
    GameObject* g_RewardLock_Basic = nullptr;
    GameObject* g_RewardLock_Special = nullptr;
    GameObject* g_RewardComplete_Basic = nullptr;
    GameObject* g_RewardComplete_Special = nullptr;
};

}  // namespace qm
