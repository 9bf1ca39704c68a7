/*
 * Builds the shell's popups, notices, tooltip, tabs and nickname window by hand, wires their
 * public fields, then calls their handlers directly and reads back labels, sprites and active
 * flags. PopupTest supplies the clean start, and the quit, notice and tab fixtures extend it with
 * an object already wired. Shop clicks are followed through to a scripted store that records the
 * product ids requested. Engine::Step runs where a result depends on a frame, such as the held
 * back key; the other handlers are checked straight after the call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PurchaseClient.h"
#include "platform/ScriptedPurchaseClient.h"
#include "platform/Sprite.h"
#include "platform/TextInput.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"
#include "progression/Global.h"
#include "progression/UIPlayerInfo.h"
#include "services/PluginMng.h"
#include "shell/EventNotice.h"
#include "shell/PopupManager.h"
#include "shell/Popup_OK.h"
#include "shell/SystemPopupConfirm.h"
#include "shell/SystempPopup.h"
#include "shell/TabButton.h"
#include "shell/TooltipManager.h"
#include "shell/UISetNickName.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

using Confirm = SystemPopupConfirm::PopupConfirm;
using Type = SystempPopup::PopupType;
using Currency = SystempPopup::CurrencyType;

class PopupTest : public test::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        // The index is static and keeps its value after the quit popup closes. A 1 left by an
        // earlier test would make the index 0 click in the confirm test quit the application.
        PopupManager::m_iMessageIndex = 0;
    }

    // The shop's two confirmation popups, both hidden.
    SystempPopup* MakeShopPopup() {
        GameObject* root = GameObject::Create("SystempPopup");
        auto* popup = root->AddComponent<SystempPopup>();
        // Each slot is one window, and the arrays run in parallel: the tests find TypeA in slot 0
        // and TypeB in slot 1.
        for (size_t slot = 0; slot < 2; ++slot) {
            GameObject* window = GameObject::Create("popup" + std::to_string(slot), root);
            popup->g_SystemPopup[slot] = window;
            popup->lbl_Text[slot] = GameObject::Create("text", window)->AddComponent<Label>();
            popup->sprite_CurrencyIcon[slot] = GameObject::Create("icon", window)->AddComponent<Sprite>();
            popup->lbl_CurrencyValue[slot] = GameObject::Create("price", window)->AddComponent<Label>();
            auto* confirm = GameObject::Create("confirm", window)->AddComponent<SystemPopupConfirm>();
            // The button closes this window itself when clicked, so it needs the same object that
            // ShowPopup opens.
            confirm->g_SystemPopup = window;
            popup->_systemPopupConfirm[slot] = confirm;
            // Hidden last, so a window found active later was opened by ShowPopup.
            window->SetActive(false);
        }
        return popup;
    }
};

TEST_F(PopupTest, PricedPopupShowsIconAndPriceAndBuysItsPack) {
    SystempPopup* popup = MakeShopPopup();
    // Nothing here assigns the static pointer, so the component has to register itself when it is
    // added.
    EXPECT_EQ(SystempPopup::_systemPopup, popup);
    popup->ShowPopup(Type::TypeB, Confirm::SHOP_BUY_JEWEL02, "Buy 1,320 gems?", Currency::JEWEL, 1320);
    EXPECT_TRUE(popup->g_SystemPopup[1]->activeSelf());
    EXPECT_FALSE(popup->g_SystemPopup[0]->activeSelf());
    EXPECT_EQ(popup->lbl_Text[1]->text, "Buy 1,320 gems?");
    EXPECT_EQ(popup->sprite_CurrencyIcon[1]->spriteName, "icon_crystal");
    EXPECT_EQ(popup->sprite_CurrencyIcon[1]->width, 27);
    EXPECT_EQ(popup->sprite_CurrencyIcon[1]->height, 27);
    // The price gets an "x " prefix and a thousands separator: 1320 reads "x 1,320", while 55
    // further down stays "x 55".
    EXPECT_EQ(popup->lbl_CurrencyValue[1]->text, "x 1,320");
    // ShowPopup hands the action to the button of the slot it opens; the click below acts on that
    // stored value.
    EXPECT_EQ(popup->_systemPopupConfirm[1]->_popupConfirm, Confirm::SHOP_BUY_JEWEL02);

    // The reset comes before purchasing is initialized, so the plugin works with the same store
    // whose requests are read below.
    ScriptedPurchaseClient& store = PurchaseClient::Reset();
    PluginMng::Instance()->InitializePurchasing();
    Engine::Step();
    popup->_systemPopupConfirm[1]->OnClick();
    EXPECT_EQ(store.purchaseRequests, std::vector<std::string>{"com.tamaro.quellmarkvip.jewel02"});
    EXPECT_FALSE(popup->g_SystemPopup[1]->activeSelf());

    // Slot 1 is reused here, so the crystal icon and the old price must be replaced and not merely
    // filled in once.
    popup->ShowPopup(Type::TypeB, Confirm::SHOP_BUY_GO, "", Currency::GOLD, 55);
    EXPECT_EQ(popup->sprite_CurrencyIcon[1]->spriteName, "icon_gold");
    EXPECT_EQ(popup->lbl_CurrencyValue[1]->text, "x 55");
}

TEST_F(PopupTest, MessagePopupIgnoresTheCurrency) {
    SystempPopup* popup = MakeShopPopup();
    popup->ShowPopup(Type::TypeA, Confirm::PENTA_INVEN_PLUS, "No free slot", Currency::JEWEL, 99);
    EXPECT_TRUE(popup->g_SystemPopup[0]->activeSelf());
    EXPECT_EQ(popup->lbl_Text[0]->text, "No free slot");
    // The price label and icon were never set by the fixture, so empty values mean a TypeA popup
    // left them alone despite JEWEL and 99.
    EXPECT_EQ(popup->lbl_CurrencyValue[0]->text, "");
    EXPECT_EQ(popup->sprite_CurrencyIcon[0]->spriteName, "");
    // Only the opened slot receives the action; the other button keeps its initial NONE.
    EXPECT_EQ(popup->_systemPopupConfirm[1]->_popupConfirm, Confirm::NONE);

    // The value 2 is also one past the two slots filled here, so ShowPopup must ignore it and not
    // index with it. Slot 0 is already open from the call above, which is why slot 1 is the one
    // checked.
    popup->ShowPopup(static_cast<Type>(2), Confirm::SHOP_BUY_JEWEL01, "?", Currency::JEWEL, 1);
    EXPECT_FALSE(popup->g_SystemPopup[1]->activeSelf()) << "an unknown type shows nothing";
}

TEST_F(PopupTest, ConfirmBuysOnlyTheFourGemPacks) {
    struct Case {
        Confirm confirm;
        std::string product;  // empty: nothing bought
    };
    // Packs 01 and 04 are sampled here, pack 02 being bought in the priced popup test. The other
    // actions must close the popup without reaching the store.
    const std::vector<Case> cases = {
        {Confirm::SHOP_BUY_JEWEL01, "com.tamaro.quellmarkvip.jewel01"},
        {Confirm::SHOP_BUY_JEWEL04, "com.tamaro.quellmarkvip.jewel04"},
        {Confirm::PENTA_INVEN_PLUS, ""},
        {Confirm::REVIEW_GO, ""},
        {Confirm::SHOP_BUY_GO, ""},
        {Confirm::NONE, ""},
    };
    ScriptedPurchaseClient& store = PurchaseClient::Reset();
    PluginMng::Instance()->InitializePurchasing();
    Engine::Step();
    SystempPopup* popup = MakeShopPopup();
    for (const Case& c : cases) {
        // The same TypeA window serves every case, so the product bought can depend only on the
        // action and not on the kind of popup.
        popup->ShowPopup(Type::TypeA, c.confirm, "", Currency::GOLD, 0);
        // The store is shared by all the cases, so the previous purchase is dropped before each
        // click.
        store.purchaseRequests.clear();
        popup->_systemPopupConfirm[0]->OnClick();
        EXPECT_FALSE(popup->g_SystemPopup[0]->activeSelf()) << static_cast<int>(c.confirm);
        // An empty product has to become an empty list: a list holding one empty string would not
        // equal a store without requests.
        const std::vector<std::string> expected =
            c.product.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.product};
        EXPECT_EQ(store.purchaseRequests, expected) << static_cast<int>(c.confirm);
    }
}

class QuitPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        GameObject* root = GameObject::Create("PopupManager");
        // The manager sits on the root and not on the window it opens, so it goes on checking the
        // back key while the popup is hidden.
        manager = root->AddComponent<PopupManager>();
        manager->szMessage = "Do you want to quit the game?";
        manager->g_UiPopup = GameObject::Create("popup", root);
        manager->lbl_Text = GameObject::Create("text", manager->g_UiPopup)->AddComponent<Label>();
        ok = GameObject::Create("ok", manager->g_UiPopup)->AddComponent<Popup_OK>();
        ok->g_Window = manager->g_UiPopup;
        manager->g_UiPopup->SetActive(false);
    }

    PopupManager* manager = nullptr;
    Popup_OK* ok = nullptr;
};

TEST_F(QuitPopupTest, HoldingBackReShowsThePopupEveryFrame) {
    // The key stays down until BackKeyUp below; the loop presses nothing new.
    Input::BackKeyDown();
    Engine::Step();
    EXPECT_TRUE(manager->g_UiPopup->activeSelf());
    EXPECT_EQ(manager->lbl_Text->text, "Do you want to quit the game?");
    // Opening by the back key selects message 1, the one for which the OK button quits.
    EXPECT_EQ(PopupManager::m_iMessageIndex, 1);
    // Each pass hides the popup and steps one frame. Reacting only to the moment of the press
    // would open it once and fail on the first pass.
    for (int frame = 0; frame < 3; ++frame) {
        manager->g_UiPopup->SetActive(false);  // closed by another control while still held
        Engine::Step();
        EXPECT_TRUE(manager->g_UiPopup->activeSelf()) << frame;
    }
    Input::BackKeyUp();
    // The release gets a frame of its own before the popup is closed, so the last step runs with
    // the key already up.
    Engine::Step();
    manager->g_UiPopup->SetActive(false);
    Engine::Step();
    EXPECT_FALSE(manager->g_UiPopup->activeSelf()) << "released: stays closed";
}

TEST_F(QuitPopupTest, ConfirmQuitsOnlyForTheQuitMessage) {
    // Opened directly and not through ShowPopup, so the index stays at the 0 that SetUp gave it.
    manager->g_UiPopup->SetActive(true);
    ok->OnClick();
    EXPECT_TRUE(manager->g_UiPopup->activeSelf()) << "index 0: nothing";
    EXPECT_FALSE(Application::quitRequested);

    manager->ShowPopup(1);
    ok->OnClick();
    EXPECT_FALSE(manager->g_UiPopup->activeSelf());
    EXPECT_TRUE(Application::quitRequested);
    EXPECT_EQ(PopupManager::m_iMessageIndex, 1) << "kept after closing";
}

class EventNoticeTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        GameObject* root = GameObject::Create("EventNotice");
        notice = root->AddComponent<EventNotice>();
        notice->oGlobalToast = GameObject::Create("notice", root);
        notice->lbl_Msg = notice->oGlobalToast->AddComponent<Label>();
        notice->_tweenAlpha = notice->oGlobalToast->AddComponent<TweenAlpha>();
        notice->_tweenScale = notice->oGlobalToast->AddComponent<TweenScale>();
        notice->lbl_Msg->color = kScene;
        notice->oGlobalToast->SetActive(false);
    }

    // A grey that matches none of the four named colours, so an untouched label can be told from a
    // recoloured one.
    static constexpr Color kScene{0.5f, 0.5f, 0.5f, 1.0f};
    EventNotice* notice = nullptr;
};

TEST_F(EventNoticeTest, OnlyIndex121ReplacesTheMessage) {
    notice->ShowEventNotice(121, "Double gold weekend", "");
    EXPECT_TRUE(notice->oGlobalToast->activeSelf());
    EXPECT_EQ(notice->lbl_Msg->text, "Double gold weekend");
    // The notice is still requested with index 5, but its text is ignored and the earlier message
    // stays.
    notice->ShowEventNotice(5, "not this", "");
    EXPECT_EQ(notice->lbl_Msg->text, "Double gold weekend");
    notice->TextIndex(7, "nor this");
    notice->TextIndex(121, "Rune sale");
    // Index 0 with an empty message must not blank the text that TextIndex just set.
    notice->ShowEventNotice(0, "", "");
    EXPECT_EQ(notice->lbl_Msg->text, "Rune sale");
}

TEST_F(EventNoticeTest, LabelIsRecolouredByItsOwnTable) {
    struct Case {
        std::string name;
        Color color;
    };
    // The fractions are bytes over 255, for example 41/255 = 0.16078432 in red. Names outside the
    // four, and the empty name, leave the label's colour as it was.
    const std::vector<Case> cases = {
        {"red", {1.0f, 0.16078432f, 0.16078432f, 1.0f}},
        {"green", {0.44313726f, 0.8745098f, 0.36078432f, 1.0f}},
        {"blue", {0.39215687f, 0.8745098f, 0.972549f, 1.0f}},
        {"gold", {1.0f, 0.7647059f, 0.0f, 1.0f}},
        {"purple", kScene},
        {"white", kScene},
        {"", kScene},
    };
    for (const Case& c : cases) {
        // Restored on each pass because an unknown name changes nothing: "purple" would otherwise
        // still show the gold of the case before it.
        notice->lbl_Msg->color = kScene;
        notice->ShowEventNotice(121, "x", c.name);
        EXPECT_EQ(notice->lbl_Msg->color, c.color) << c.name;
        EXPECT_TRUE(notice->_tweenAlpha->enabled());
    }
}

TEST_F(PopupTest, TooltipShowsWhileHeld) {
    GameObject* control = GameObject::Create("help");
    auto* tooltip = control->AddComponent<TooltipManager>();
    // The tip is a child of the control, so hiding it leaves the control itself able to take the
    // next press.
    tooltip->g_Tip = GameObject::Create("tip", control);
    tooltip->g_Tip->SetActive(false);
    tooltip->OnPress(true);
    EXPECT_TRUE(tooltip->g_Tip->activeSelf());
    tooltip->OnPress(false);
    EXPECT_FALSE(tooltip->g_Tip->activeSelf());
}

class TabButtonTest : public PopupTest {
protected:
    // Five tabs, tab 3 active; tab 2 has no screen.
    void SetUp() override {
        PopupTest::SetUp();
        GameObject* bar = GameObject::Create("TabBar");
        playModes = GameObject::Create("PlayModes");
        for (int index = 1; index <= 5; ++index) {
            GameObject* object = GameObject::Create("Tab" + std::to_string(index), bar);
            buttons.push_back(object->AddComponent<TabButton>());
            // Index counts from 1 while the lists count from 0, so tab 3 is element 2 everywhere
            // below.
            buttons.back()->Index = index;
        }
        // The first button holds the lists for the whole bar; the others reach them through
        // _tabButton.
        TabButton* owner = buttons[0];
        for (int index = 1; index <= 5; ++index) {
            GameObject* on = GameObject::Create("on", buttons[index - 1]->gameObject);
            GameObject* off = GameObject::Create("off", buttons[index - 1]->gameObject);
            // The null entry keeps the list aligned, so that screen 3 still sits at element 2.
            GameObject* screen = index == 2 ? nullptr : GameObject::Create("screen" + std::to_string(index));
            on->SetActive(index == 3);
            off->SetActive(index != 3);
            if (screen != nullptr) screen->SetActive(index == 3);
            owner->g_TabButton_Enable.push_back(on);
            owner->g_TabButton_Disable.push_back(off);
            owner->g_TabUI.push_back(screen);
            // The owner points to itself as well, so a click on any tab works on the same lists.
            buttons[index - 1]->_tabButton = owner;
        }
        owner->g_PlayModeList = playModes;
    }

    std::vector<bool> Shown(const std::vector<GameObject*>& objects) const {
        std::vector<bool> shown;
        // A missing screen counts as not shown, which lets tab 2 be compared like the rest without
        // dereferencing null.
        for (GameObject* object : objects) shown.push_back(object != nullptr && object->activeSelf());
        return shown;
    }

    std::vector<TabButton*> buttons;
    GameObject* playModes = nullptr;
};

TEST_F(TabButtonTest, PressingATabShowsOnlyItsScreen) {
    TabButton* owner = buttons[0];
    buttons[4]->OnClick();
    EXPECT_EQ(Shown(owner->g_TabButton_Enable), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(Shown(owner->g_TabButton_Disable), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(Shown(owner->g_TabUI), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(playModes->activeSelf());

    // The screen of tab 5 must still be hidden although there is none to show in its place.
    buttons[1]->OnClick();  // a tab without a screen
    EXPECT_EQ(Shown(owner->g_TabButton_Enable), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(Shown(owner->g_TabUI), (std::vector<bool>{false, false, false, false, false}));

    // Tab 3 brings back the play-mode list that pressing tab 5 hid.
    buttons[2]->OnClick();
    EXPECT_TRUE(owner->g_TabUI[2]->activeSelf());
    EXPECT_TRUE(playModes->activeSelf());
}

TEST_F(TabButtonTest, ActiveTabChangesNothing) {
    TabButton* owner = buttons[0];
    // A real switch to tab 3 would show this list, so finding it still hidden proves that SetTab
    // left early.
    playModes->SetActive(false);
    owner->g_TabUI[0]->SetActive(true);  // a state SetTab would have undone
    buttons[2]->SetTab(3);
    EXPECT_FALSE(playModes->activeSelf()) << "the play-mode list keeps its state";
    EXPECT_TRUE(owner->g_TabUI[0]->activeSelf());
    // 0 and 6 lie just outside the valid 1 to 5, and -1 is negative; tab 3 has to stay lit after
    // each.
    for (int index : {0, 6, -1}) {
        owner->SetTab(index);  // no such tab
        EXPECT_TRUE(owner->g_TabButton_Enable[2]->activeSelf()) << index;
    }
}

TEST_F(PopupTest, NicknameIsTakenAsTypedAndChosenOnce) {
    GameObject* panelObject = GameObject::Create("PlayerInfo");
    auto* panel = panelObject->AddComponent<UIPlayerInfo>();
    panel->lbl_NickName = GameObject::Create("name", panelObject)->AddComponent<Label>();
    GameObject* window = GameObject::Create("NickWindow");
    auto* input = GameObject::Create("input", window)->AddComponent<TextInput>();
    auto* confirm = GameObject::Create("ok", window)->AddComponent<UISetNickName>();
    confirm->_inputText = input;
    confirm->_uiPlayerInfo = panel;
    confirm->g_Window = window;
    confirm->g_NickInputButton = GameObject::Create("NickButton");

    // The leading space, the mix of Korean and Latin letters and the bracketed tag would each
    // reveal trimming, filtering or markup removal.
    input->SetValue(" 궁수s [FF0000]");
    confirm->OnClick();
    EXPECT_EQ(Global::PLAYER_NICKNAME(), " 궁수s [FF0000]");
    EXPECT_EQ(panel->lbl_NickName->text, " 궁수s [FF0000]");
    // One click does everything without a frame being stepped: it stores the name, refreshes the
    // panel, counts the change and hides both the button and the window.
    EXPECT_EQ(Global::NICK_CHANGE_COUNT(), 1);
    EXPECT_FALSE(confirm->g_NickInputButton->activeSelf());
    EXPECT_FALSE(window->activeSelf());
}

}  // namespace
}  // namespace qm
