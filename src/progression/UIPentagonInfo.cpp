/*
 * Tells the penta screen which inventory entry was pressed and opens its popup.
 */
#include "progression/UIPentagonInfo.h"

#include "progression/UIPentagonInfoPopup.h"
#include "progression/UIPentagonManager.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void UIPentagonInfo::SetClick() {
    if (_uiPentagonManager == nullptr) return;
    // Stored first: ShowPopup reads this position to choose between equip and unequip.
    _uiPentagonManager->iCurrentPentaInvenPosition = myInvenPosition;
    if (_uiPentagonManager->_uiPentagonInfoPopup != nullptr) {
        _uiPentagonManager->_uiPentagonInfoPopup->ShowPopup(Index);
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase02);
}

}  // namespace qm
