/*
 * Runs the lobby scene, from its first drawing to the fade into a battle. Start fills in the
 * totals, music, notices and mode names, and Update keeps offering a shop box that is still owed.
 * The two play buttons share bEnterFlag, so only one entry can be under way, and each starts a
 * routine that ends in ShowFade with the battle scene's name. A duel also costs a key, which must
 * be stored as spent before the entry begins.
 */
#include "shell/LobbyManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/SnapScrollList.h"
#include "platform/Time.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/RecordReload.h"
#include "progression/UILevelReward.h"
#include "progression/UIRuneManager.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "shell/BGM_Sound.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/FadeManager.h"
#include "shell/GlobalToast.h"
#include "shell/Sound_EffectManager.h"
#include "shell/TabButton.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

// Scene objects may be left unset, so showing or hiding a null one does nothing.
void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void LobbyManager::Awake() {
    // Sets normal speed, whatever time scale the previous scene left behind.
    Time::timeScale = 1.0f;
    _incetance = this;
}

void LobbyManager::OnDestroy() {
    // Clears the pointer only if it is still this lobby's, so a newer lobby that has already
    // registered itself stays registered.
    if (_incetance == this) _incetance = nullptr;
}

void LobbyManager::Start() {
    bEnterFlag = false;
    if (CommonInfo* info = CommonInfo::_incetance) {
        // Adding nothing rewrites both totals unchanged and draws them.
        info->SetJewel(0);
        info->SetRuneStone(0);
    }
    if (BGM_Sound* music = BGM_Sound::_instance) music->SOUNDPLAY_BGM(music->_bgm_Lobby);
    InitTeamPlay();
    if (_tabButton != nullptr) _tabButton->SetTab(TabButton::kBattleTab);
    UIRuneManager::SetRuneData();
    // The name input button is offered only while the count of nickname changes is 0.
    Show(g_NickInputButton, Global::NICK_CHANGE_COUNT() == 0);

    UIManager* ui = UIManager::_incetance;
    if (ui != nullptr && ui->_uiLevelReward != nullptr) ui->_uiLevelReward->InitUI();
    // Without a UIManager there is no shop either; the null is passed on and Show ignores it.
    UIShopManager* shop = ui != nullptr ? ui->_uiShopManager : nullptr;
    // A remaining time of zero or less means the free box is ready. This block and the key's below
    // light the same shop tab notice, and neither turns it off, so one ready gift is enough to
    // show it.
    if (Global::m_fFreePentaBoxReaminTime <= 0.0f) {
        Show(ui != nullptr ? ui->g_MainTabNotice_SHOP : nullptr, true);
        Show(shop != nullptr ? shop->g_FreePentaNotice : nullptr, true);
    }
    if (Global::m_fFreeKeyReaminTime <= 0.0f) {
        Show(ui != nullptr ? ui->g_MainTabNotice_SHOP : nullptr, true);
        Show(shop != nullptr ? shop->g_FreeKeyNotice : nullptr, true);
    }

    if (text_mode01 != nullptr) text_mode01->SetText(Cs_Localization_UITEXT::GetGameText(67, "", "", ""));
    if (text_mode02 != nullptr) text_mode02->SetText(Cs_Localization_UITEXT::GetGameText(68, "", "", ""));
    // A box paid for in an earlier run and never opened waits here.
    UIShopBoxOpen::OfferOwedBox(true);
}

void LobbyManager::Update() {
    // A box that waited for room comes back as soon as a position is free.
    UIShopBoxOpen::OfferOwedBox(false);
}

void LobbyManager::GotoGameMode_TEAM() {
    if (_playModeList != nullptr) _playModeList->MoveTo(kPanelTeam);
}

void LobbyManager::GotoGameMode_PVP() {
    if (_playModeList != nullptr) _playModeList->MoveTo(kPanelPvp);
}

void LobbyManager::ChangePlayMode() {
    // Restarts the play buttons' scene animations.
    if (Button_PvpPlay != nullptr && Button_PvpPlay->parent() != nullptr) {
        Button_PvpPlay->parent()->SetActive(false);
        Button_PvpPlay->parent()->SetActive(true);
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_move);
    const int panel = _playModeList != nullptr ? _playModeList->currentPanel() : kPanelTeam;
    if (panel == kPanelPvp) {
        InitTeamPlay();
    } else {
        InitPvpPlay();
    }
}

void LobbyManager::InitTeamPlay() {
    Show(Button_TeamPlay, true);
    Show(TeamPlay_REWARD, true);
    Show(Button_PvpPlay, false);
    Show(PvpPlay_REWARD, false);
    if (UIManager* ui = UIManager::_incetance) Show(ui->g_Lobby_RewardNotice_TEAM, false);
}

void LobbyManager::InitPvpPlay() {
    Show(Button_PvpPlay, true);
    Show(PvpPlay_REWARD, true);
    Show(Button_TeamPlay, false);
    Show(TeamPlay_REWARD, false);
    if (UIManager* ui = UIManager::_incetance) Show(ui->g_Lobby_RewardNotice_PVP, false);
    // The key count is redrawn whenever the duel buttons appear, as it may have changed since.
    ShowKeyCount();
}

void LobbyManager::PlayTeamMode() {
    // A second press during the way out is ignored; the flag stays set until Start clears it.
    if (bEnterFlag) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    bEnterFlag = true;
    StartCoroutine(_PlayTeamMode());
}

void LobbyManager::PlayPvpMode() {
    // Before the entry flag: a player without keys is told so on every press.
    if (UIShopManager::GAMEKEY_PVP() <= 0) {
        GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(5, "", "", ""), "");
        return;
    }
    if (bEnterFlag) return;
    // A key not stored as spent is not spent: no duel without it.
    PlayerPrefs::Transaction action;
    // The new count is written inside the transaction, so the duel depends on Commit storing it.
    // With 3 keys, 2 are written.
    UIShopManager::GAMEKEY_PVP(UIShopManager::GAMEKEY_PVP() - 1);
    // On failure the method returns before bEnterFlag is set, so the player can press again.
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        return;
    }
    bEnterFlag = true;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    ShowKeyCount();
    StartCoroutine(_PlayPvpMode());
}

Routine LobbyManager::_PlayTeamMode() {
    ShowFade("Game_Team");
    // The fade has already been asked for; this wait makes the function a coroutine, as its
    // Routine return type needs.
    co_await NextFrame{};
}

Routine LobbyManager::_PlayPvpMode() {
    // The key is already spent and bEnterFlag set during this delay, so further presses can't
    // spend another.
    co_await WaitForSeconds{kPvpEntryDelay};
    ShowFade("Game_Pvp");
}

void LobbyManager::ShowKeyCount() {
    if (lbl_HaveGameKey_PVP == nullptr) return;
    // Text 6 puts the count in its {X}: 3 keys read "3 owned" in English.
    lbl_HaveGameKey_PVP->SetText(
        Cs_Localization_UITEXT::GetGameText(6, std::to_string(UIShopManager::GAMEKEY_PVP()), "", ""));
}

void LobbyManager::ShowFade(const char* sceneName) {
    if (_fadeManager != nullptr) _fadeManager->ShowFade(sceneName);
}

}  // namespace qm
