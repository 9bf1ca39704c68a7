#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class UIGameResult;
class UILevelReward;
class UIRewardManager;
class UIShopBoxOpen;
class UIShopManager;

// The scene's registry of screen objects; every scene has one.
class UIManager : public Behaviour {
public:
    static inline UIManager* _incetance = nullptr;

    GameObject* Panel_TouchBlock = nullptr;  ///< swallows touches while shown
    GameObject* g_GameExitPopup = nullptr;   ///< the quit popup; a scene may have none
    UIGameResult* _uiGameResult = nullptr;
    std::array<std::string, 2> atals_Pentas;  ///< penta pictures: 0 archer items, 1 wizard items
    GameObject* g_RuneResetPopup = nullptr;   ///< the lobby's rune reset confirmation

    // The lobby's screens and notice marks.
    UIShopManager* _uiShopManager = nullptr;
    std::vector<UIShopBoxOpen*> _uiShopBoxOpen =
        std::vector<UIShopBoxOpen*>(12, nullptr);  ///< 1 free, 11 bought
    UIRewardManager* _uiRewardManager = nullptr;
    UILevelReward* _uiLevelReward = nullptr;
    GameObject* g_MainTabNotice_SHOP = nullptr;
    GameObject* g_LevelRewardNotice = nullptr;
    GameObject* g_Lobby_RewardNotice_TEAM = nullptr;
    GameObject* g_Lobby_RewardNotice_PVP = nullptr;

    UIManager() { runsWhilePaused = true; }  // the back key's question comes in a paused battle too

    void Awake() override;
    void OnDestroy() override;
    // The back key shows the quit popup, or hides it when it is shown.
    void Update() override;
};

}  // namespace qm
