#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// The confirm button of the shop's confirmation popup.
class SystemPopupConfirm : public Behaviour {
public:
    // What confirming does.
    enum class PopupConfirm : int32_t {
        NONE = 0,
        SHOP_BUY_JEWEL01 = 1,
        SHOP_BUY_JEWEL02 = 2,
        SHOP_BUY_JEWEL03 = 3,
        SHOP_BUY_JEWEL04 = 4,
        SHOP_BUY_GO = 5,
        PENTA_INVEN_PLUS = 6,
        SHOP_REWARD_ADS01 = 7,
        SHOP_REWARD_ADS02 = 8,
        SHOP_REWARD_ADS03 = 9,
        SHOP_REWARD_ADS04 = 10,
        SHOP_REWARD_ADS05 = 11,
        NONE01 = 12,
        NONE02 = 13,
        NONE03 = 14,
        NONE04 = 15,
        NONE05 = 16,
        NONE06 = 17,
        NONE07 = 18,
        NONE08 = 19,
        NONE09 = 20,
        NONE10 = 21,
        REVIEW_GO = 22,
        // Ours: a purchase for gems waits for the player's yes.
        SHOP_BUY_PENTA = 23,
        SHOP_BUY_PVPKEY = 24,
    };

    PopupConfirm _popupConfirm = PopupConfirm::NONE;
    GameObject* g_SystemPopup = nullptr;

    // A gem pack is bought through the purchase client, a box or a key for gems; every value closes
    // the popup.
    void OnClick() override;
};

}  // namespace qm
