/*
 * One handler serves both press and release: isDown picks the sound and is passed on as the tip's
 * visibility.
 */
#include "shell/TooltipManager.h"

#include "platform/GameObject.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void TooltipManager::OnPress(bool isDown) {
    Sound_EffectManager::Play(isDown ? &Sound_EffectManager::_ButtonBase01
                                     : &Sound_EffectManager::_ButtonExit01);
    if (g_Tip != nullptr) g_Tip->SetActive(isDown);
}

}  // namespace qm
