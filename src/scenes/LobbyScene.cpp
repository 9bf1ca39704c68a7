#include "scenes/LobbyScene.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/FadeScreen.h"
#include "scenes/LobbyCommon.h"
#include "scenes/LobbyOptionTab.h"
#include "scenes/LobbyPentaTab.h"
#include "scenes/LobbyPlayModes.h"
#include "scenes/LobbyRewards.h"
#include "scenes/LobbyRuneTab.h"
#include "scenes/LobbyShopTab.h"
#include "services/AdManager.h"
#include "shell/UIManager.h"

namespace qm {

void RegisterLobbyScene() {
    SceneManager::Register("Lobby", [] {
        GameObject* uiRoot = GameObject::Create("UI Root");
        uiRoot->layer = Layer::UI;
        // The back key belongs to the quit popup's manager here, so the registry has no exit popup.
        uiRoot->AddComponent<UIManager>();
        BuildLobbyCommon(uiRoot);
        BuildLobbyShopTab(uiRoot->FindChild("Tab_Shop"));
        BuildLobbyPentaTab(uiRoot->FindChild("Tab_Penta"));
        BuildLobbyRuneTab(uiRoot->FindChild("Tab_Rune"));
        BuildLobbyRewards(uiRoot);
        BuildLobbyOptionTab(uiRoot->FindChild("Tab_Option"));
        BuildFadeManager(uiRoot);
        BuildLobbyPlayModes(uiRoot);
        // Pays the shop's free offers with a rewarded video; it lives with the lobby.
        GameObject::Create("AdManager")->AddComponent<AdManager>();
    });
}

}  // namespace qm
