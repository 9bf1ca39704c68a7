#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// The options window: the music, sound-effect and vibration switches (stored 0 on, 1 off) with their
// on and off markers.
class OptionManager : public Behaviour {
public:
    GameObject* g_BGM_ON = nullptr;
    GameObject* g_BGM_OFF = nullptr;
    GameObject* g_SFX_ON = nullptr;
    GameObject* g_SFX_OFF = nullptr;
    GameObject* g_VIBRATION_ON = nullptr;
    GameObject* g_VIBRATION_OFF = nullptr;

    // The window's first frame applies what the record holds.
    void Start() override;

    void BGM_ON();
    void BGM_OFF();
    void SFX_ON();
    void SFX_OFF();
    // Only stored and shown: nothing in the game vibrates.
    void VABRATION_ON();
    void VABRATION_OFF();

    // The switches' presses: flip the stored value, with the click.
    void BGM_ON_OFF();
    void SFX_ON_OFF();
    void VABRATION_ON_OFF();

private:
    static void ShowMarkers(GameObject* shown, GameObject* hidden);
};

}  // namespace qm
