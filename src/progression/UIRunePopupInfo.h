#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Grid;
class Label;
class Sprite;
class UIRuneManager;

// The rune upgrade popup: the rune's marks, its next bonus and its price.
class UIRunePopupInfo : public Behaviour {
public:
    UIRuneManager* _uiRuneManager = nullptr;
    Label* lbl_AbilityText = nullptr;
    Sprite* sprite_Type01 = nullptr;  ///< element mark
    Sprite* sprite_Type02 = nullptr;  ///< archer mark
    Sprite* sprite_Type03 = nullptr;  ///< wizard mark
    Label* lbl_RunePrice = nullptr;
    Grid* _grid_type = nullptr;            ///< lines up the three marks
    GameObject* g_UpgradeBlock = nullptr;  ///< covers the upgrade button while the rune is locked

    void ShowUpgradePopup(int _index);
};

}  // namespace qm
