/*
 * Carries out the action that SystempPopup::ShowPopup armed on this button, then closes the popup.
 */
#include "shell/SystemPopupConfirm.h"

#include "platform/GameObject.h"
#include "services/PluginMng.h"

namespace qm {

void SystemPopupConfirm::OnClick() {
    switch (_popupConfirm) {
        case PopupConfirm::SHOP_BUY_JEWEL01:
        case PopupConfirm::SHOP_BUY_JEWEL02:
        case PopupConfirm::SHOP_BUY_JEWEL03:
        case PopupConfirm::SHOP_BUY_JEWEL04:
            // The gem packs' enum values start at 1 and the product names at 0, so
            // SHOP_BUY_JEWEL01 takes entry 0 and SHOP_BUY_JEWEL04 entry 3.
            PluginMng::Instance()->BuyProductID(
                PluginMng::S_Product_Name[static_cast<int>(_popupConfirm) - 1]);
            break;
        default:
            break;
    }
    if (g_SystemPopup != nullptr) g_SystemPopup->SetActive(false);
}

}  // namespace qm
