#include "scenes/LobbyCommon.h"

#include <array>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/TextInput.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "progression/CommonInfo.h"
#include "progression/UIPlayerInfo.h"
#include "scenes/RankIconTemplates.h"
#include "scenes/Widgets.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/EventNotice.h"
#include "shell/ExtraTexts.h"
#include "shell/GlobalToast.h"
#include "shell/PopupManager.h"
#include "shell/Popup_OK.h"
#include "shell/Sound_EffectManager.h"
#include "shell/SystemPopupConfirm.h"
#include "shell/SystempPopup.h"
#include "shell/TabButton.h"
#include "shell/UIAchievements.h"
#include "shell/UISetNickName.h"

namespace qm {
namespace {

using W = Widgets;

constexpr int kPopupDepth = 10;  ///< popups take touches over everything below them
constexpr int kToastDepth = 90;  ///< drawn over every popup, under the loading fade
constexpr const char* kAtlas = "UI";

// A window's button: its face, its touch area over the window's, and its caption.
GameObject* AddAnswerButton(const std::string& name, GameObject* window, Vector2 position,
                            const std::string& face, int caption, int windowDepth = kPopupDepth) {
    GameObject* button = W::Panel(name, window, position);
    W::AddSprite(button, face, 200, 80, kAtlas);
    W::AddTouchArea(button, 200.0f, 80.0f, windowDepth + 1);
    W::Sized(W::Caption("Label", button, {0.0f, 0.0f}, caption), 30.0f, 176.0f);
    return button;
}

// A button that hides `window`: the cancel buttons.
GameObject* AddCloseButton(GameObject* window, Vector2 position, int windowDepth = kPopupDepth) {
    GameObject* close = AddAnswerButton("Button_Cancel", window, position, "btn_gray", 22, windowDepth);
    close->AddComponent<Button>()->onClick.push_back([window] { window->SetActive(false); });
    return close;
}

// A hidden window that swallows touches to what lies behind it.
GameObject* AddWindow(const std::string& name, GameObject* parent, int depth = kPopupDepth) {
    // The screen behind stays visible but dimmed, so the window reads as the one thing to answer.
    GameObject* window = W::Backdrop(name, parent, depth, kAtlas);
    W::AddSprite(W::Panel("BG", window), "popup_bg", 600, 380, kAtlas);
    window->SetActive(false);
    return window;
}

CommonInfo* BuildCurrencies(GameObject* uiRoot) {
    GameObject* root = W::Panel("CommonInfo", uiRoot, {0.0f, 580.0f});
    auto* info = root->AddComponent<CommonInfo>();
    W::AddSprite(W::Panel("Icon_Jewel", root, {85.0f, 0.0f}), "icon_crystal", 42, 42, kAtlas);
    info->lbl_myPearl = W::Sized(W::Text("lbl_myPearl", root, {155.0f, 0.0f}, "0"), 28.0f, 100.0f);
    W::AddSprite(W::Panel("Icon_RuneStone", root, {230.0f, 0.0f}), "icon_runestone", 42, 42, kAtlas);
    info->lbl_myRuneStone = W::Sized(W::Text("lbl_myRuneStone", root, {300.0f, 0.0f}, "0"), 28.0f, 110.0f);
    // The player panel shows the rank here, so the lobby has no icon of its own.
    info->_rankIcon = RankIconTemplates();
    return info;
}

UIPlayerInfo* BuildPlayerPanel(GameObject* uiRoot) {
    // The rank badge on the left, then the nickname over the level and its experience gauge.
    GameObject* root = W::Panel("PlayerInfo", uiRoot, {-250.0f, 580.0f});
    auto* panel = root->AddComponent<UIPlayerInfo>();
    panel->_playerType = UIPlayerInfo::PLAYER_TYPE::ME;
    panel->lbl_NickName = W::Sized(W::Text("Label_NickName", root, {100.0f, 20.0f}), 28.0f, 230.0f);
    panel->lbl_NickName->markup = false;  // a typed name, shown as typed
    panel->lbl_Level = W::Sized(W::Text("Label_Level", root, {45.0f, -24.0f}, "Lv. 1"), 24.0f, 80.0f);
    GameObject* gauge = W::Panel("Gauge_Exp", root, {170.0f, -24.0f});
    panel->sprite_ExpGuage = W::AddSprite(gauge, "gauge_exp", 150, 18, kAtlas);
    // The badge hangs below and right of its parent; the parent is placed so the badge's centre
    // lands left of the texts, and scaled so the badge matches their two lines.
    panel->t_RankIconParent = W::Panel("RankIcon", root, {-110.0f, 60.0f});
    panel->t_RankIconParent->transform.localScale = {1.3f, 1.3f, 1.0f};
    panel->RankIconDepth = 1;
    return panel;
}

// The toast and the notice are their own roots: each survives scene changes as a whole.
void BuildToast() {
    GameObject* root = W::Panel("GlobalToast", nullptr);
    auto* toast = root->AddComponent<GlobalToast>();
    GameObject* shown = W::Panel("Toast", root, {0.0f, 200.0f});
    toast->oGlobalToast = shown;
    toast->sprite_BG = W::AddSprite(shown, "toast_bg", 600, 90, kAtlas);
    toast->sprite_BG->depth = kToastDepth;
    toast->lbl_Msg = W::Sized(W::Text("Label_Msg", shown, {0.0f, 0.0f}), 28.0f, 570.0f);
    toast->_tweenScale = shown->AddComponent<TweenScale>();
    toast->_tweenScale->from = {0.8f, 0.8f, 1.0f};
    toast->_tweenScale->duration = 0.15f;
    toast->_tweenPosition = shown->AddComponent<TweenPosition>();
    toast->_tweenPosition->from = {0.0f, 200.0f, 0.0f};
    toast->_tweenPosition->to = {0.0f, 260.0f, 0.0f};
    toast->_tweenPosition->duration = 1.8f;
    toast->_tweenAlpha = shown->AddComponent<TweenAlpha>();
    toast->_tweenAlpha->from = 1.0f;
    toast->_tweenAlpha->to = 0.0f;
    toast->_tweenAlpha->delay = 1.2f;
    toast->_tweenAlpha->duration = 0.6f;
    toast->_tweenAlpha->onFinished.push_back([shown] { shown->SetActive(false); });
    shown->SetActive(false);
}

void BuildEventNotice() {
    GameObject* root = W::Panel("EventNotice", nullptr);
    auto* notice = root->AddComponent<EventNotice>();
    // Just under the player panel, clear of the tabs' titles.
    GameObject* shown = W::Panel("Notice", root, {0.0f, 480.0f});
    notice->oGlobalToast = shown;
    notice->sprite_BG = W::AddSprite(shown, "notice_bg", 680, 70, kAtlas);
    notice->sprite_BG->depth = kToastDepth;
    notice->lbl_Msg = W::Sized(W::Text("Label_Msg", shown, {0.0f, 0.0f}), 26.0f, 650.0f);
    notice->_tweenScale = shown->AddComponent<TweenScale>();
    notice->_tweenScale->from = {1.0f, 0.0f, 1.0f};
    notice->_tweenScale->duration = 0.2f;
    notice->_tweenAlpha = shown->AddComponent<TweenAlpha>();
    notice->_tweenAlpha->from = 1.0f;
    notice->_tweenAlpha->to = 0.0f;
    notice->_tweenAlpha->delay = 3.0f;
    notice->_tweenAlpha->duration = 0.8f;
    notice->_tweenAlpha->onFinished.push_back([shown] { shown->SetActive(false); });
    shown->SetActive(false);
}

void BuildShopPopups(GameObject* uiRoot) {
    GameObject* root = W::Panel("SystempPopup", uiRoot);
    auto* popup = root->AddComponent<SystempPopup>();
    const std::array<const char*, 2> names = {"Popup_TypeA", "Popup_TypeB"};
    for (size_t slot = 0; slot < names.size(); ++slot) {
        GameObject* window = AddWindow(names[slot], root);
        W::Sized(W::Caption("Label_Title", window, {0.0f, 144.0f}, 42), 30.0f, 560.0f);  // in the header band
        popup->g_SystemPopup[slot] = window;
        // The message between the header band and the buttons, a price under it.
        popup->lbl_Text[slot] = W::Sized(W::Text("Label_Text", window, {0.0f, 45.0f}), 28.0f, 560.0f);
        if (slot == static_cast<size_t>(SystempPopup::PopupType::TypeB)) {
            popup->sprite_CurrencyIcon[slot] = W::AddSprite(
                W::Panel("Icon_Currency", window, {-50.0f, -20.0f}), "icon_crystal", 27, 27, kAtlas);
            popup->sprite_CurrencyIcon[slot]->transform().localScale = {1.4f, 1.4f, 1.0f};
            popup->lbl_CurrencyValue[slot] =
                W::Sized(W::Text("Label_CurrencyValue", window, {30.0f, -20.0f}), 30.0f, 200.0f);
        }
        GameObject* confirm = AddAnswerButton("Button_Confirm", window, {110.0f, -120.0f}, "btn_yellow", 23);
        auto* confirmButton = confirm->AddComponent<SystemPopupConfirm>();
        confirmButton->g_SystemPopup = window;
        popup->_systemPopupConfirm[slot] = confirmButton;
        AddCloseButton(window, {-110.0f, -120.0f});
    }
}

// The achievements and the best battles, which the game's own game services open.
void BuildAchievementsWindow(GameObject* uiRoot) {
    GameObject* root = W::Panel("UIAchievements", uiRoot);
    auto* screen = root->AddComponent<UIAchievements>();
    GameObject* window = W::Backdrop("Window_Achievements", root, kPopupDepth, kAtlas);
    W::AddSprite(W::Panel("BG", window), "popup_bg", 680, 1040, kAtlas);
    screen->lbl_Title = W::Sized(W::Text("Label_Title", window, {0.0f, 470.0f}), 34.0f, 600.0f);
    screen->lbl_Achievements = W::Sized(W::Text("Label_Achievements", window, {0.0f, 125.0f}), 24.0f, 620.0f);
    screen->lbl_BestTitle = W::Sized(W::Text("Label_BestTitle", window, {0.0f, -115.0f}), 30.0f, 600.0f);
    screen->lbl_BestBattles = W::Sized(W::Text("Label_BestBattles", window, {0.0f, -265.0f}), 24.0f, 620.0f);
    GameObject* close = AddAnswerButton("Button_Close", window, {0.0f, -450.0f}, "btn_yellow", 23);
    close->AddComponent<Button>()->onClick.push_back([window] {
        Sound_EffectManager::Play(&Sound_EffectManager::_ButtonExit01);
        window->SetActive(false);
    });
    screen->g_Window = window;
    window->SetActive(false);
}

// The lobby's own, over every other window of it; the next scene has its own.
void BuildQuitPopup(GameObject* uiRoot) {
    GameObject* root = W::Panel("PopupManager", uiRoot);
    auto* manager = root->AddComponent<PopupManager>();
    manager->szMessageText = 24;
    GameObject* window = AddWindow("Popup_Quit", root, W::kQuitPopupDepth);
    W::Sized(W::Caption("Label_Title", window, {0.0f, 144.0f}, 71), 30.0f, 560.0f);  // in the header band
    manager->g_UiPopup = window;
    manager->lbl_Text = W::Sized(W::Text("Label_Text", window, {0.0f, 25.0f}), 30.0f, 560.0f);
    GameObject* ok =
        AddAnswerButton("Button_OK", window, {110.0f, -120.0f}, "btn_yellow", 23, W::kQuitPopupDepth);
    ok->AddComponent<Popup_OK>()->g_Window = window;
    AddCloseButton(window, {-110.0f, -120.0f}, W::kQuitPopupDepth);
}

void BuildTabBar(GameObject* uiRoot) {
    struct Tab {
        const char* screen;
        int text;
    };
    constexpr std::array<Tab, 5> kTabs = {
        {{"Tab_Shop", 42}, {"Tab_Penta", 43}, {"Tab_Battle", 44}, {"Tab_Rune", 45}, {"Tab_Option", 46}}};
    constexpr int kOpenTab = TabButton::kBattleTab;
    constexpr float kTabWidth = 144.0f;

    GameObject* bar = W::Panel("TabBar", uiRoot, {0.0f, -590.0f});
    TabButton* owner = nullptr;
    for (size_t slot = 0; slot < kTabs.size(); ++slot) {
        const int index = static_cast<int>(slot) + 1;
        const float x = (static_cast<float>(slot) - 2.0f) * kTabWidth;
        GameObject* screen = W::Panel(kTabs[slot].screen, uiRoot);
        screen->SetActive(index == kOpenTab);

        GameObject* object = W::Panel("TabButton_0" + std::to_string(index), bar, {x, 0.0f});
        W::AddTouchArea(object, kTabWidth, 100.0f);
        auto* button = object->AddComponent<TabButton>();
        button->Index = index;
        if (owner == nullptr) owner = button;
        button->_tabButton = owner;
        GameObject* on = W::Panel("Enable", object);
        W::AddSprite(on, "tab_on", 144, 100, kAtlas);
        on->SetActive(index == kOpenTab);
        GameObject* off = W::Panel("Disable", object);
        W::AddSprite(off, "tab_off", 144, 100, kAtlas);
        off->SetActive(index != kOpenTab);
        W::Sized(W::Caption("Label", object, {0.0f, 0.0f}, kTabs[slot].text), 28.0f, 130.0f);
        owner->g_TabButton_Enable.push_back(on);
        owner->g_TabButton_Disable.push_back(off);
        owner->g_TabUI.push_back(screen);
    }
}

void BuildNicknameWindow(GameObject* uiRoot, UIPlayerInfo* panel) {
    // Right of the nickname; the touch area is larger than the pencil so a thumb finds it, and
    // stays below the screen's top edge.
    GameObject* open = W::Panel("g_NickInputButton", panel->gameObject, {252.0f, 18.0f});
    W::AddSprite(open, "btn_edit", 52, 52, kAtlas);
    W::AddTouchArea(open, 80.0f, 80.0f, 1);

    GameObject* window = AddWindow("Window_NickName", uiRoot);
    W::Sized(W::Caption("Label_Title", window, {0.0f, 144.0f}, 57), 30.0f, 560.0f);
    GameObject* field = W::Panel("Input_NickName", window, {0.0f, 20.0f});
    W::AddSprite(field, "input_bg", 440, 90, kAtlas);
    W::AddTouchArea(field, 440.0f, 90.0f, kPopupDepth + 1);
    auto* input = field->AddComponent<TextInput>();
    input->characterLimit = 12;
    // The field shows what has been typed so far, as typed.
    Label* typed = W::Sized(W::Text("Label_Input", field, {0.0f, 0.0f}), 30.0f, 410.0f);
    typed->markup = false;
    input->textLabel = typed;
    GameObject* confirm = AddAnswerButton("Button_Confirm", window, {110.0f, -120.0f}, "btn_yellow", 23);
    auto* setNickName = confirm->AddComponent<UISetNickName>();
    setNickName->_inputText = input;
    setNickName->_uiPlayerInfo = panel;
    setNickName->g_Window = window;
    setNickName->g_NickInputButton = open;
    AddCloseButton(window, {-110.0f, -120.0f});

    open->AddComponent<Button>()->onClick.push_back([window] { window->SetActive(true); });
}

}  // namespace

void BuildLobbyCommon(GameObject* uiRoot) {
    BuildCurrencies(uiRoot);
    UIPlayerInfo* panel = BuildPlayerPanel(uiRoot);
    BuildTabBar(uiRoot);
    BuildShopPopups(uiRoot);
    BuildAchievementsWindow(uiRoot);
    BuildNicknameWindow(uiRoot, panel);
    // The toast and the notice live for the whole run: the first lobby makes them, once.
    if (GlobalToast::_instance == nullptr) BuildToast();
    if (EventNotice::_instance == nullptr) BuildEventNotice();
    BuildQuitPopup(uiRoot);
}

}  // namespace qm
