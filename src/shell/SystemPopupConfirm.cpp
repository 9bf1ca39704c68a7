/*
 * Closes the confirmation popup and carries out the purchase its button was armed with, either
 * through the purchase client or through the shop's own gem purchases.
 */
#include "shell/SystemPopupConfirm.h"

#include "platform/GameObject.h"
#include "progression/UIShopManager.h"
#include "services/PluginMng.h"

namespace qm {

void SystemPopupConfirm::OnClick() {
    // Closed first, so that what the purchase opens is above nothing it must cover.
    if (g_SystemPopup != nullptr) g_SystemPopup->SetActive(false);
    switch (_popupConfirm) {
        case PopupConfirm::SHOP_BUY_JEWEL01:
        case PopupConfirm::SHOP_BUY_JEWEL02:
        case PopupConfirm::SHOP_BUY_JEWEL03:
        case PopupConfirm::SHOP_BUY_JEWEL04:
            // The product table starts at 0 and the packs at 1, so SHOP_BUY_JEWEL01 reads entry 0
            // and SHOP_BUY_JEWEL04 entry 3; the four values must stay consecutive and in table
            // order.
            PluginMng::Instance()->BuyProductID(
                PluginMng::S_Product_Name[static_cast<int>(_popupConfirm) - 1]);
            break;
        case PopupConfirm::SHOP_BUY_PENTA:
            UIShopManager::BuyPentaBox();
            break;
        case PopupConfirm::SHOP_BUY_PVPKEY:
            UIShopManager::BuyPvpKey();
            break;
        default:
            break;
    }
}

}  // namespace qm
