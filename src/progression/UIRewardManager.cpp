/*
 * Shows one icon of the reward popup with its count, and for the duel key also stores the key and
 * refreshes the lobby's key label.
 */
#include "progression/UIRewardManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/RecordBounds.h"
#include "progression/UIShopManager.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/LobbyManager.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void UIRewardManager::ShowItemReward(int _itemIndex, int _itemCount) {
    gameObject->SetActive(true);
    Sound_EffectManager::Play(&Sound_EffectManager::_GetItem01);
    if (lbl_ItemCount != nullptr) lbl_ItemCount->SetText("+ " + std::to_string(_itemCount));
    // Hiding every icon first means an index without an icon shows the count alone.
    for (GameObject* icon : g_ItemIcon) {
        if (icon != nullptr) icon->SetActive(false);
    }
    if (_itemIndex >= 0 && _itemIndex < static_cast<int>(g_ItemIcon.size()) &&
        g_ItemIcon[_itemIndex] != nullptr)
        g_ItemIcon[_itemIndex]->SetActive(true);

    if (_itemIndex != ICON_PVP_KEY) return;
    // Each call stores one more key, so calling again just to redisplay the popup would grant
    // another.
    UIShopManager::GAMEKEY_PVP(RecordBounds::Add(UIShopManager::GAMEKEY_PVP(), 1));
    if (_lobbyManager != nullptr && _lobbyManager->lbl_HaveGameKey_PVP != nullptr) {
        _lobbyManager->lbl_HaveGameKey_PVP->SetText(
            Cs_Localization_UITEXT::GetGameText(6, std::to_string(UIShopManager::GAMEKEY_PVP()), "", ""));
    }
}

}  // namespace qm
