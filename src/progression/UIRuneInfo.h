#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;
class Sprite;
class UIRuneManager;

// One rune button of the rune screen.
class UIRuneInfo : public Behaviour {
public:
    Label* lbl_RuneLevel = nullptr;  ///< "level/top"
    Sprite* sprite_IconBG = nullptr;
    Sprite* sprite_Icon = nullptr;
    GameObject* g_EnableGlow = nullptr;  ///< shown once the rune has a level
    UIRuneManager* _uiRuneManager = nullptr;
    int Index = 0;  ///< the rune option index

    // Selects the rune and opens its upgrade popup.
    void SetClick();
    void OnClick() override { SetClick(); }
};

}  // namespace qm
