/*
 * Handles a press on a rune button: it records the index as the shared selection that
 * UIRuneManager::SetUpgrade buys, then opens the popup.
 */
#include "progression/UIRuneInfo.h"

#include "progression/UIRuneManager.h"
#include "progression/UIRunePopupInfo.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void UIRuneInfo::SetClick() {
    UIRuneManager::m_iCurrentSelectRune = Index;
    if (_uiRuneManager != nullptr && _uiRuneManager->_uiRunePopupInfo != nullptr) {
        _uiRuneManager->_uiRunePopupInfo->ShowUpgradePopup(Index);
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
}

}  // namespace qm
