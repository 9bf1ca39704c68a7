#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class UIPentagonManager;

// One inventory entry of the penta screen.
class UIPentagonInfo : public Behaviour {
public:
    UIPentagonManager* _uiPentagonManager = nullptr;
    int Index = 0;            ///< the penta index, from the template
    int myInvenPosition = 0;  ///< 1 to 60
    int UsedCheck = 0;        ///< 1 while the item is equipped
    int mySlotNnmber = 0;     ///< the item's equip slot
    GameObject* g_EquipImage = nullptr;
    GameObject* g_NewImage = nullptr;

    // Opens the item popup for this entry.
    void SetClick();
    void OnClick() override { SetClick(); }
};

}  // namespace qm
