#pragma once

#include <array>
#include <string>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class UIGameResult;

// The scene's registry of screen objects; every scene has one.
class UIManager : public Behaviour {
public:
    static inline UIManager* _incetance = nullptr;

    GameObject* Panel_TouchBlock = nullptr;  ///< swallows touches while shown
    GameObject* g_GameExitPopup = nullptr;   ///< the quit popup; a scene may have none
    UIGameResult* _uiGameResult = nullptr;
    std::array<std::string, 2> atals_Pentas;  ///< penta pictures: 0 archer items, 1 wizard items
    GameObject* g_RuneResetPopup = nullptr;   ///< the lobby's rune reset confirmation

    void Awake() override;
    void OnDestroy() override;
    // The back key shows the quit popup, or hides it when it is shown.
    void Update() override;
};

}  // namespace qm
