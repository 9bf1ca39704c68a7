#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;
class Sprite;
class UIPentagonManager;

// The item popup of the penta screen: the item's picture and options, and equip, unequip and
// discard.
class UIPentagonInfoPopup : public Behaviour {
public:
    UIPentagonManager* _uiPentagonManager = nullptr;
    Sprite* sprite_PentaImage = nullptr;
    Sprite* sprite_PentaWarriorType = nullptr;
    Sprite* sprite_PentaGrade = nullptr;
    Label* lbl_PentalName = nullptr;
    Sprite* sprite_OptionWarriorType01 = nullptr;
    Sprite* sprite_OptionWarriorType02 = nullptr;
    Sprite* sprite_OptionElementalType03 = nullptr;
    Label* lbl_Option01 = nullptr;
    Label* lbl_Option02 = nullptr;
    Label* lbl_Option03 = nullptr;
    GameObject* g_EquipButton = nullptr;
    GameObject* g_ClearButton = nullptr;

    void ShowPopup(int _index);
    void SetEquip();
    void SetClear();
    void SetRemove();

    // Closing the popup forgets which item it showed.
    void OnDisable() override;

private:
    void Close();
};

}  // namespace qm
