/*
 * Keeps three option switches in step across the stored value, the on and off markers, and the
 * sound objects. Start and the presses both go through the same ON and OFF methods, so a switch's
 * state is written in one place. The click belongs to the press methods, which is why opening the
 * window plays none.
 */
#include "shell/OptionManager.h"

#include "platform/GameObject.h"
#include "progression/Global.h"
#include "shell/BGM_Sound.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void OptionManager::Start() {
    // Any value other than 0 counts as off, and applying it writes it back as 1: a stored 3
    // becomes 1.
    if (Global::BGM_CHK() != 0) {
        BGM_OFF();
    } else {
        BGM_ON();
    }
    if (Global::SFX_CHK() != 0) {
        SFX_OFF();
    } else {
        SFX_ON();
    }
    if (Global::VIBRATION_CHK() != 0) {
        VABRATION_OFF();
    } else {
        VABRATION_ON();
    }
}

// The order of the arguments carries the state: the ON methods pass the on marker first, the OFF
// methods the off marker.
void OptionManager::ShowMarkers(GameObject* shown, GameObject* hidden) {
    if (shown != nullptr) shown->SetActive(true);
    if (hidden != nullptr) hidden->SetActive(false);
}

void OptionManager::BGM_ON() {
    Global::BGM_CHK(0);
    ShowMarkers(g_BGM_ON, g_BGM_OFF);
    BGM_Sound::Instance()->SOUNDBGM_ON();
}

void OptionManager::BGM_OFF() {
    Global::BGM_CHK(1);
    ShowMarkers(g_BGM_OFF, g_BGM_ON);
    BGM_Sound::Instance()->SOUNDBGM_OFF();
}

void OptionManager::SFX_ON() {
    Global::SFX_CHK(0);
    ShowMarkers(g_SFX_ON, g_SFX_OFF);
    // Without an effects manager the choice is still stored and marked; just the channels are left
    // out.
    if (Sound_EffectManager::Incetance != nullptr) Sound_EffectManager::Incetance->SetChannelsOn(true);
}

void OptionManager::SFX_OFF() {
    Global::SFX_CHK(1);
    ShowMarkers(g_SFX_OFF, g_SFX_ON);
    if (Sound_EffectManager::Incetance != nullptr) Sound_EffectManager::Incetance->SetChannelsOn(false);
}

void OptionManager::VABRATION_ON() {
    Global::VIBRATION_CHK(0);
    ShowMarkers(g_VIBRATION_ON, g_VIBRATION_OFF);
}

void OptionManager::VABRATION_OFF() {
    Global::VIBRATION_CHK(1);
    ShowMarkers(g_VIBRATION_OFF, g_VIBRATION_ON);
}

void OptionManager::BGM_ON_OFF() {
    // The branch reads the record rather than the markers, so a press flips what is stored: 1 goes
    // to BGM_ON, which stores 0.
    if (Global::BGM_CHK() != 0) {
        BGM_ON();
    } else {
        BGM_OFF();
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
}

// The click comes after the switch, so it is heard only when effects come on.
void OptionManager::SFX_ON_OFF() {
    if (Global::SFX_CHK() != 0) {
        SFX_ON();
    } else {
        SFX_OFF();
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
}

void OptionManager::VABRATION_ON_OFF() {
    // Vibration does not touch the effect channels, so here the click may come before the switch.
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
    if (Global::VIBRATION_CHK() != 0) {
        VABRATION_ON();
    } else {
        VABRATION_OFF();
    }
}

}  // namespace qm
