#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class UIDeckManager;

// The game's general button: what a press does depends on the button's type.
class ButtonManager : public Behaviour {
public:
    enum ButtonType : int32_t {
        NONE = 0,
        GOLD_UPGRADE = 1,
        ELEMENTAL_UPGRADE = 2,
        NONE01 = 3,
        NONE02 = 4,
        NONE03 = 5,
        NONE04 = 6,
        NONE05 = 7,
        SHOP_ADS_PENTA = 8,
        SHOP_BUY_PENTA = 9,
        NONE11 = 10,
        NONE12 = 11,
        SHOP_ADS_PVPKEY = 12,
        SHOP_BUY_PVPKEY = 13,
        NONE21 = 14,
        NONE22 = 15,
        SHOP_BUY_JEWEL01 = 16,
        SHOP_BUY_JEWEL02 = 17,
        SHOP_BUY_JEWEL03 = 18,
        SHOP_BUY_JEWEL04 = 19,
        NONE31 = 20,
        NONE32 = 21,
        NONE33 = 22,
        NONE34 = 23,
        NONE35 = 24,
        NONE41 = 26,
        NONE42 = 27,
        NONE43 = 28,
        NONE44 = 29,
        GAME_EXIT = 30,
    };

    ButtonType _buttonType = NONE;
    UIDeckManager* _uiDeckManager = nullptr;  ///< the board, for the upgrade buttons
    GameObject* g_Window = nullptr;           ///< a window the button closes
    int index = 0;                            ///< ELEMENTAL_UPGRADE: the element + 1

    void OnClick() override;

private:
    void UpgradeGold();
    void UpgradeElemental();
    void Exit();
};

}  // namespace qm
