#include "scenes/LobbyRewards.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "progression/LobbyEvent.h"
#include "progression/UILevelReward.h"
#include "progression/UILevelRewardBTN.h"
#include "progression/UILevelRewardList.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopManager.h"
#include "scenes/Widgets.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/LobbyManager.h"
#include "shell/UIManager.h"

namespace qm {
namespace {

using W = Widgets;

constexpr int kWindowDepth = 10;      ///< the windows take touches over the tabs
constexpr int kPopupDepth = 30;       ///< the reward popup over everything, the box window included
constexpr int kRowHeight = 50;        ///< a level reward row's controls
constexpr float kFirstRowY = 285.0f;  ///< under the header band and its rule
constexpr float kRowStep = 54.0f;

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

GameObject* Mark(const std::string& name, GameObject* parent, Vector2 position) {
    return Hidden(W::Picture(name, parent, position, "icon_notice", 32, 32)->gameObject);
}

GameObject* CloseButton(GameObject* window, Vector2 position, int depth) {
    GameObject* close =
        W::Button("Button_Close", window, position, 200, 80, depth, [window] { window->SetActive(false); });
    W::Picture("Face", close, {0.0f, 0.0f}, "btn_yellow", 200, 80);
    W::Sized(W::Caption("Label", close, {0.0f, 0.0f}, 23), 30.0f, 176.0f);
    return close;
}

UIRewardManager* BuildRewardPopup(GameObject* uiRoot, LobbyManager* lobby) {
    GameObject* popup = W::Panel("Popup_Reward", uiRoot, {0.0f, 0.0f});
    W::Backdrop("Backdrop", popup, kPopupDepth);
    W::Picture("BG", popup, {0.0f, 0.0f}, "popup_bg", 480, 420);
    W::Sized(W::Caption("Label_Title", popup, {0.0f, 160.0f}, 37), 36.0f, 440.0f);
    auto* rewards = popup->AddComponent<UIRewardManager>();
    rewards->_lobbyManager = lobby;
    const std::pair<int, const char*> icons[] = {{UIRewardManager::ICON_JEWEL, "icon_crystal"},
                                                 {UIRewardManager::ICON_RUNESTONE, "icon_runestone"},
                                                 {UIRewardManager::ICON_PVP_KEY, "icon_key"}};
    for (const auto& [number, sprite] : icons) {
        rewards->g_ItemIcon[number] = Hidden(
            W::Picture("Icon_" + std::to_string(number), popup, {0.0f, 50.0f}, sprite, 120, 120)->gameObject);
    }
    rewards->lbl_ItemCount = W::Sized(W::Text("Label_ItemCount", popup, {0.0f, -45.0f}), 34.0f, 440.0f);
    CloseButton(popup, {0.0f, -145.0f}, kPopupDepth + 1);
    Hidden(popup);
    return rewards;
}

// One reward of a row: its amount, the claim control, the lock cover that blocks the control
// while the level is not reached (and stays over a claimed reward), and the claimed mark.
void BuildRowReward(UILevelReward* track, GameObject* rowObject, float x, int index, Label*& amount,
                    GameObject*& lock, GameObject*& complete) {
    GameObject* claim = W::Blocker("Button_Claim_" + std::to_string(index), rowObject, {x, 0.0f}, 200,
                                   kRowHeight, kWindowDepth + 1);
    // The stone and the amount stand either side of the middle, where a lock cover shows its padlock.
    W::Picture("Face", claim, {0.0f, 0.0f}, "btn_yellow", 200, kRowHeight);
    W::Picture("Icon", claim, {-55.0f, 0.0f}, "icon_runestone", 34, 34);
    amount = W::Sized(W::Text("Label_Value", claim, {45.0f, 0.0f}), 28.0f, 110.0f);
    auto* button = claim->AddComponent<UILevelRewardBTN>();
    button->_uiLevelReward = track;
    button->Index = index;
    lock = W::Blocker("Lock", rowObject, {x, 0.0f}, 200, kRowHeight, kWindowDepth + 2);
    W::Picture("Cover", lock, {0.0f, 0.0f}, "cover_lock", 200, kRowHeight);
    complete =
        Hidden(W::Picture("Complete", rowObject, {x, 0.0f}, "mark_complete", 60, kRowHeight)->gameObject);
}

UILevelReward* BuildLevelRewardWindow(GameObject* uiRoot, UIRewardManager* rewards) {
    GameObject* window = W::Panel("Window_LevelReward", uiRoot, {0.0f, 0.0f});
    // Below the player panel, so the level that unlocks the rewards stays in sight; the title and
    // the column heads share the panel's header band.
    W::Backdrop("Backdrop", window, kWindowDepth);
    W::Picture("BG", window, {0.0f, 0.0f}, "popup_bg", 660, 1010);
    W::Sized(W::Caption("Label_Title", window, {0.0f, 462.0f}, 53), 36.0f, 600.0f);
    W::Sized(W::Caption("Label_Level", window, {-240.0f, 405.0f}, 55), 24.0f, 100.0f);
    W::Sized(W::Caption("Label_Standard", window, {-40.0f, 405.0f}, 54), 24.0f, 210.0f);
    W::Sized(W::Caption("Label_Special", window, {180.0f, 405.0f}, 56), 24.0f, 210.0f);
    W::Sized(W::Caption("Label_SpecialNote", window, {0.0f, -370.0f}, 60), 22.0f, 620.0f);

    auto* track = window->AddComponent<UILevelReward>();
    track->_uiRewardManager = rewards;
    for (int row = 0; row < UILevelReward::STEP_COUNT; ++row) {
        const int step = row + 1;
        GameObject* rowObject = W::Panel("Row_" + std::to_string(step), window,
                                         {0.0f, kFirstRowY - kRowStep * static_cast<float>(row)});
        auto* list = rowObject->AddComponent<UILevelRewardList>();
        list->lbl_LevelText = W::Sized(W::Text("Label_LevelText", rowObject, {-240.0f, 0.0f}), 28.0f, 100.0f);
        BuildRowReward(track, rowObject, -40.0f, step, list->lbl_RewardValue_Basic, list->g_RewardLock_Basic,
                       list->g_RewardComplete_Basic);
        BuildRowReward(track, rowObject, 180.0f, UILevelReward::SPECIAL_INDEX + step,
                       list->lbl_RewardValue_Special, list->g_RewardLock_Special,
                       list->g_RewardComplete_Special);
        track->_uiLevelRewardList[row] = list;
    }
    CloseButton(window, {0.0f, -447.0f}, kWindowDepth + 3);
    Hidden(window);
    return track;
}

constexpr int kClaimWidth = 160;
constexpr int kClaimHeight = 90;
constexpr float kClaimX = 225.0f;  ///< the claim button's place on its panel
constexpr float kGaugeX = -70.0f;
constexpr float kGaugeY = -25.0f;
// The duel panel's rank badge stands where the co-operative claim button does (its place is the
// reward's own), so the duel's gauge and claim button sit further left.
constexpr float kPvpGaugeX = -145.0f;
constexpr int kPvpGaugeWidth = 300;
constexpr float kPvpClaimX = 105.0f;

GameObject* ClaimButton(const std::string& name, GameObject* parent, Vector2 position,
                        std::function<void()> onClick) {
    GameObject* button = W::Button(name, parent, position, kClaimWidth, kClaimHeight, 2, std::move(onClick));
    W::Picture("Face", button, {0.0f, 0.0f}, "btn_yellow", kClaimWidth, kClaimHeight);
    return button;
}

void BuildPlayRewards(GameObject* battleTab, LobbyManager* lobby, UIRewardManager* rewards) {
    GameObject* root = W::Panel("PlayReward", battleTab, {0.0f, -370.0f});

    // The title over the gauge on the left, the claim button on the right.
    GameObject* team = W::Panel("TeamPlay_REWARD", root, {0.0f, 0.0f});
    W::Picture("BG", team, {0.0f, 0.0f}, "panel_reward", 660, 150);
    W::Sized(W::Caption("Label_Title", team, {kGaugeX, 30.0f}, 34), 30.0f, 330.0f);
    W::Picture("GaugeBack", team, {kGaugeX, kGaugeY}, "gauge_back", 360, 34);
    GameObject* teamButton = ClaimButton("GetReward_TEAM", team, {kClaimX, 0.0f}, nullptr);
    W::Sized(W::Caption("Label", teamButton, {0.0f, 0.0f}, 35), 32.0f, 140.0f);

    GameObject* pvp = Hidden(W::Panel("PvpPlay_REWARD", root, {0.0f, 0.0f}));
    W::Picture("BG", pvp, {0.0f, 0.0f}, "panel_reward", 660, 150);
    W::Sized(W::Caption("Label_Title", pvp, {kPvpGaugeX, 30.0f}, 36), 30.0f, 330.0f);
    W::Picture("GaugeBack", pvp, {kPvpGaugeX, kGaugeY}, "gauge_back", kPvpGaugeWidth, 34);
    GameObject* pvpButton = ClaimButton("g_RewardButton_PVP", pvp, {kPvpClaimX, 0.0f}, nullptr);
    W::Picture("Icon_Jewel", pvpButton, {-35.0f, 0.0f}, "icon_crystal", 36, 36);

    lobby->TeamPlay_REWARD = team;
    lobby->PvpPlay_REWARD = pvp;

    auto* event = root->AddComponent<LobbyEvent>();
    event->_lobbyManager = lobby;
    event->_uiRewardManager = rewards;
    event->sprite_GamePlayRewardGauge_TEAM =
        W::Picture("Gauge", team, {kGaugeX, kGaugeY}, "gauge_reward", 360, 34);
    event->lbl_GamePlayRewardGauge_TEAM =
        W::Sized(W::Text("Label_Gauge", team, {kGaugeX, kGaugeY}), 26.0f, 340.0f);
    // The cover sits over the claim button and takes its touches while the gauge is short; it
    // repeats the button's word greyed under a lock, so the player sees what is not yet claimable.
    GameObject* cover = W::Blocker("Disable", team, {kClaimX, 0.0f}, kClaimWidth, kClaimHeight, 3);
    event->g_PlayRewardBoxDisable_TEAM = cover;
    W::Picture("Cover", cover, {0.0f, 0.0f}, "btn_gray", kClaimWidth, kClaimHeight);
    W::Sized(W::Caption("Label", cover, {14.0f, 0.0f}, 35), 32.0f, 110.0f)->color = {0.75f, 0.75f, 0.75f,
                                                                                     1.0f};
    W::Picture("Icon_Lock", cover, {-45.0f, 0.0f}, "icon_lock", 28, 34);
    event->sprite_GamePlayRewardGauge_PVP =
        W::Picture("Gauge", pvp, {kPvpGaugeX, kGaugeY}, "gauge_reward", kPvpGaugeWidth, 34);
    event->lbl_GamePlayRewardGauge_PVP =
        W::Sized(W::Text("Label_Gauge", pvp, {kPvpGaugeX, kGaugeY}), 26.0f, kPvpGaugeWidth - 20.0f);
    event->g_RewardButton_PVP = Hidden(pvpButton);
    event->lbl_RewardButtonCount_PVP =
        W::Sized(W::Text("Label_Count", pvpButton, {20.0f, 0.0f}), 30.0f, 90.0f);
    teamButton->GetComponent<Button>()->onClick = {[event] { event->GetReward_TEAM(); }};
    pvpButton->GetComponent<Button>()->onClick = {[event] { event->GetReward_PVP(); }};
}

}  // namespace

void BuildLobbyRewards(GameObject* uiRoot) {
    UIManager* ui = uiRoot->GetComponent<UIManager>();
    GameObject* battleTab = uiRoot->FindChild("Tab_Battle");
    if (battleTab == nullptr) battleTab = uiRoot;

    // The lobby's controller holds the reward panels and the key count that the rewards redraw.
    GameObject* lobbyObject = W::Panel("LobbyManager", uiRoot, {0.0f, 0.0f});
    auto* lobby = lobbyObject->AddComponent<LobbyManager>();
    // Beside the play button, which is where a key is spent.
    lobby->lbl_HaveGameKey_PVP = W::Localised(
        W::Sized(W::Text("lbl_HaveGameKey_PVP", battleTab, {290.0f, -150.0f}), 26.0f, 150.0f),
        [] { return Cs_Localization_UITEXT::GetGameText(6, std::to_string(UIShopManager::GAMEKEY_PVP())); });

    UIRewardManager* rewards = BuildRewardPopup(uiRoot, lobby);
    UILevelReward* track = BuildLevelRewardWindow(uiRoot, rewards);
    BuildPlayRewards(battleTab, lobby, rewards);

    GameObject* open = W::Button("Button_LevelReward", battleTab, {-290.0f, 445.0f}, 100, 100, 1,
                                 [track] { track->gameObject->SetActive(true); });
    W::Picture("Icon", open, {0.0f, 0.0f}, "icon_levelreward", 90, 90);
    if (ui != nullptr) {
        ui->_uiRewardManager = rewards;
        ui->_uiLevelReward = track;
        ui->g_LevelRewardNotice = Mark("Notice", open, {35.0f, 35.0f});
        // On the claim button's corner.
        ui->g_Lobby_RewardNotice_TEAM = Mark("Notice_Team", battleTab, {kClaimX + 75.0f, -370.0f + 42.0f});
        ui->g_Lobby_RewardNotice_PVP = Mark("Notice_Pvp", battleTab, {kPvpClaimX + 75.0f, -370.0f + 42.0f});
    }
}

}  // namespace qm
