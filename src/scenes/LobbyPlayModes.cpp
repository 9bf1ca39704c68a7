#include "scenes/LobbyPlayModes.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/SnapScrollList.h"
#include "platform/Sprite.h"
#include "scenes/Widgets.h"
#include "shell/FadeManager.h"
#include "shell/LobbyManager.h"
#include "shell/TabButton.h"
#include "shell/UIManager.h"

namespace qm {
namespace {

using W = Widgets;

// Narrower than the screen, so the neighbouring mode's card peeks in at the edge and shows that the
// carousel swipes.
constexpr float kPanelWidth = 560.0f;
constexpr int kCardWidth = 500;
constexpr int kCardHeight = 380;

template <class T>
T* ComponentOf(GameObject* parent, const char* childName) {
    GameObject* child = parent != nullptr ? parent->FindChild(childName) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

GameObject* PlayButton(const char* name, GameObject* parent, std::function<void()> onClick) {
    GameObject* button = W::Button(name, parent, {0.0f, 0.0f}, 360, 120, 2, std::move(onClick));
    W::Picture("Face", button, {0.0f, 0.0f}, "btn_play", 360, 120);
    W::Sized(W::Caption("Label", button, {0.0f, 0.0f}, 33), 42.0f, 330.0f);
    return button;
}

}  // namespace

void BuildLobbyPlayModes(GameObject* uiRoot) {
    auto* lobby = ComponentOf<LobbyManager>(uiRoot, "LobbyManager");
    if (lobby == nullptr) return;
    GameObject* battleTab = uiRoot->FindChild("Tab_Battle");
    if (battleTab == nullptr) battleTab = uiRoot;

    // The carousel lies under the play buttons, so a swipe over the panels changes the mode.
    GameObject* listObject = W::Blocker("PlayModeList", battleTab, {0.0f, 140.0f}, 720, 500, 1);
    auto* list = listObject->AddComponent<SnapScrollList>();
    list->panelWidth = kPanelWidth;
    list->panelCount = 2;
    list->content = W::Panel("Content", listObject, {0.0f, 0.0f});
    list->onPanelChange = [lobby] { lobby->ChangePlayMode(); };
    // Each card's title stands clear above its picture.
    GameObject* team = W::Panel("Panel_TEAM", list->content, {0.0f, 0.0f});
    W::Picture("Picture", team, {0.0f, 0.0f}, "mode_team", kCardWidth, kCardHeight);
    lobby->text_mode01 = W::Sized(W::Caption("text_mode01", team, {0.0f, 230.0f}, 67), 40.0f, 480.0f);
    GameObject* pvp = W::Panel("Panel_PVP", list->content, {kPanelWidth, 0.0f});
    W::Picture("Picture", pvp, {0.0f, 0.0f}, "mode_pvp", kCardWidth, kCardHeight);
    lobby->text_mode02 = W::Sized(W::Caption("text_mode02", pvp, {0.0f, 230.0f}, 68), 40.0f, 480.0f);
    lobby->_playModeList = list;

    // Over the screen's edges, where the other card peeks in: a tap there moves to that mode.
    W::Button("GotoGameMode_TEAM", battleTab, {-320.0f, 140.0f}, 80, 380, 2,
              [lobby] { lobby->GotoGameMode_TEAM(); });
    W::Button("GotoGameMode_PVP", battleTab, {320.0f, 140.0f}, 80, 380, 2,
              [lobby] { lobby->GotoGameMode_PVP(); });

    GameObject* buttons = W::Panel("PlayButtons", battleTab, {0.0f, -150.0f});
    lobby->Button_TeamPlay = PlayButton("Button_TeamPlay", buttons, [lobby] { lobby->PlayTeamMode(); });
    lobby->Button_PvpPlay = PlayButton("Button_PvpPlay", buttons, [lobby] { lobby->PlayPvpMode(); });
    // The duel's key count stands to the right of its play button; the key says what is counted.
    W::Picture("Icon_Key", lobby->Button_PvpPlay, {200.0f, 0.0f}, "icon_key", 36, 36);
    lobby->Button_PvpPlay->SetActive(false);

    GameObject* tabBar = uiRoot->FindChild("TabBar");
    lobby->_tabButton = ComponentOf<TabButton>(tabBar, "TabButton_01");
    if (lobby->_tabButton != nullptr) lobby->_tabButton->g_PlayModeList = listObject;
    lobby->_fadeManager = ComponentOf<FadeManager>(uiRoot, "FadeManager");
    GameObject* panel = uiRoot->FindChild("PlayerInfo");
    lobby->g_NickInputButton = panel != nullptr ? panel->FindChild("g_NickInputButton") : nullptr;

    if (auto* ui = uiRoot->GetComponent<UIManager>()) {
        GameObject* shopTab = tabBar != nullptr ? tabBar->FindChild("TabButton_01") : nullptr;
        if (shopTab != nullptr && ui->g_MainTabNotice_SHOP == nullptr) {
            ui->g_MainTabNotice_SHOP =
                W::Picture("g_MainTabNotice_SHOP", shopTab, {52.0f, 32.0f}, "icon_notice", 32, 32)
                    ->gameObject;
            ui->g_MainTabNotice_SHOP->SetActive(false);
        }
    }
}

}  // namespace qm
