/*
 * Plays the button sound, then shows one object and hides the other, skipping either when null.
 */
#include "progression/ShopPopup.h"

#include "platform/GameObject.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void ShopPopup::ShowWindow() {
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    if (g_Popup != nullptr) g_Popup->SetActive(true);
    if (g_Window != nullptr) g_Window->SetActive(false);
}

}  // namespace qm
