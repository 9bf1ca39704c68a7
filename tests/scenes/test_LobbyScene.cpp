/*
 * Loads the real lobby scene over a fresh record and drives it as a player would, by touches,
 * typed text and the back key. Each action is followed by an engine step, after which the tests
 * read the labels, the active windows and the stored record. Purchases go to a scripted store and
 * quitting only sets a flag, so both can be checked without leaving the process. The last test
 * loads the lobby a second time to see which objects carry over.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PurchaseClient.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedPurchaseClient.h"
#include "platform/TextInput.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/UIPlayerInfo.h"
#include "scenes/LobbyScene.h"
#include "services/PluginMng.h"
#include "shell/EventNotice.h"
#include "shell/GlobalToast.h"
#include "shell/PopupManager.h"
#include "shell/SystempPopup.h"
#include "shell/TabButton.h"
#include "shell/UIManager.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

class LobbySceneTest : public test::RecordFixture {
protected:
    // The order matters: static state is reset and the record keeper made before the scene loads,
    // because the lobby's objects read them. The scene must also be registered before it can be
    // loaded by name. English is set since the tests compare visible texts.
    void SetUp() override {
        RecordFixture::SetUp();
        PopupManager::m_iMessageIndex = 0;
        UserInfo::m_szUserLanguage = "English";
        MakeGlobal();  // the start-up scene's record keeper, as at a real start
        RegisterLobbyScene();
        SceneManager::LoadSceneImmediate("Lobby");
    }

    // Returns the first match in the engine's order, hidden objects included, which is how closed
    // popups are found. Where a name occurs more than once, the tests search inside the window
    // instead.
    static GameObject* Named(const std::string& name) {
        for (GameObject* object : Engine::Objects()) {
            if (object->name == name) return object;
        }
        return nullptr;
    }

    // A missing object ends only this helper, not the calling test. The click fails if something
    // else covers the object, and the step lets its effects show before the caller looks.
    static void Tap(const std::string& name) {
        GameObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(Input::ClickObject(object)) << name;
        Engine::Step();
    }
};

TEST_F(LobbySceneTest, PanelAndCurrenciesShowTheRecord) {
    Engine::Step();
    ASSERT_NE(UIManager::_incetance, nullptr);
    ASSERT_NE(CommonInfo::_incetance, nullptr);
    auto* panel = Named("PlayerInfo")->GetComponent<UIPlayerInfo>();
    EXPECT_EQ(panel->lbl_NickName->text, Global::PLAYER_NICKNAME());
    EXPECT_EQ(panel->lbl_Level->text, "Lv. 1");
    ASSERT_NE(panel->tempRankIcon, nullptr);
    EXPECT_EQ(panel->tempRankIcon->name, "RankIcon_01");

    Global::MY_JEWEL(1320);
    // Passing 0 leaves the amount at the stored 1320 and brings the label up to date, with the
    // thousands separated.
    CommonInfo::_incetance->SetJewel(0);
    EXPECT_EQ(CommonInfo::_incetance->lbl_myPearl->text, "1,320");
}

TEST_F(LobbySceneTest, TabsOpenOnBattleAndSwitchByTouch) {
    const std::vector<std::string> screens = {"Tab_Shop", "Tab_Penta", "Tab_Battle", "Tab_Rune",
                                              "Tab_Option"};
    std::vector<GameObject*> inOrder;
    for (GameObject* object : Engine::Objects()) {
        // Matches names that begin with "Tab_"; the buttons, named "TabButton_", fall outside
        // because their fourth character differs.
        if (object->name.rfind("Tab_", 0) == 0) inOrder.push_back(object);
    }
    // The sizes must agree before the loop indexes both lists. Index 2, the battle tab, is the one
    // expected to be open.
    ASSERT_EQ(inOrder.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(inOrder[i]->name, screens[i]);
        EXPECT_EQ(inOrder[i]->activeSelf(), i == 2) << screens[i];
    }
    EXPECT_EQ(Named("TabButton_01")->FindChild("Label")->GetComponent<Label>()->text, "Shop");

    Engine::Step();  // the lobby set-up opens the battle tab on the first frame
    Tap("TabButton_01");
    EXPECT_TRUE(Named("Tab_Shop")->activeSelf());
    EXPECT_FALSE(Named("Tab_Battle")->activeSelf());
    EXPECT_TRUE(Named("TabButton_01")->FindChild("Enable")->activeSelf());
    EXPECT_FALSE(Named("TabButton_03")->FindChild("Enable")->activeSelf());
}

TEST_F(LobbySceneTest, ShopPopupConfirmsByTouch) {
    ASSERT_NE(SystempPopup::_systemPopup, nullptr);
    SystempPopup::_systemPopup->ShowPopup(SystempPopup::PopupType::TypeB,
                                          SystemPopupConfirm::PopupConfirm::SHOP_BUY_JEWEL02, "Buy?",
                                          SystempPopup::CurrencyType::JEWEL, 1320);
    GameObject* window = Named("Popup_TypeB");
    ASSERT_TRUE(window->activeSelf());
    // The fresh store is put in place before purchasing is initialised, so the requests made below
    // are recorded in it.
    ScriptedPurchaseClient& store = PurchaseClient::Reset();
    PluginMng::Instance()->InitializePurchasing();
    Engine::Step();
    // Looked up inside the window because the nickname window has a button of the same name.
    EXPECT_TRUE(Input::ClickObject(window->FindChild("Button_Confirm")));
    Engine::Step();
    EXPECT_EQ(store.purchaseRequests, std::vector<std::string>{"com.tamaro.quellmarkvip.jewel02"});
    EXPECT_FALSE(window->activeSelf());

    SystempPopup::_systemPopup->ShowPopup(SystempPopup::PopupType::TypeA,
                                          SystemPopupConfirm::PopupConfirm::SHOP_BUY_JEWEL01, "Buy?",
                                          SystempPopup::CurrencyType::JEWEL, 0);
    // The click has to report failure: the touch at the tab's place lands on the popup above it.
    EXPECT_FALSE(Input::ClickObject(Named("TabButton_01"))) << "the popup covers the tabs";
    Engine::Step();
    EXPECT_TRUE(Input::ClickObject(Named("Popup_TypeA")->FindChild("Button_Cancel")));
    Engine::Step();
    EXPECT_FALSE(Named("Popup_TypeA")->activeSelf());
    // The one request is still the earlier confirmed purchase.
    EXPECT_EQ(store.purchaseRequests.size(), 1u) << "cancel buys nothing";
}

TEST_F(LobbySceneTest, BackKeyOpensTheQuitPopup) {
    Input::BackKey();
    Engine::Step();
    GameObject* popup = Named("Popup_Quit");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->FindChild("Label_Text")->GetComponent<Label>()->text, "Do you want to quit the game?");
    Tap("Button_OK");
    // The request is only recorded, so the test process goes on and can see the popup close.
    EXPECT_TRUE(Application::quitRequested);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(LobbySceneTest, NicknameIsChosenInItsWindow) {
    Engine::Step();
    Tap("g_NickInputButton");
    GameObject* window = Named("Window_NickName");
    ASSERT_TRUE(window->activeSelf());
    EXPECT_EQ(window->FindChild("Label_Title")->GetComponent<Label>()->text, "Enter your nickname");
    GameObject* field = window->FindChild("Input_NickName");
    // Stands in for the device's keyboard; nothing is stored until the confirm button is touched.
    field->GetComponent<TextInput>()->SetValue("Hana");
    // The field shows what the player typed.
    EXPECT_EQ(field->FindChild("Label_Input")->GetComponent<Label>()->text, "Hana");
    EXPECT_TRUE(Input::ClickObject(window->FindChild("Button_Confirm")));
    Engine::Step();
    EXPECT_EQ(Global::PLAYER_NICKNAME(), "Hana");
    EXPECT_EQ(Named("Label_NickName")->GetComponent<Label>()->text, "Hana");
    EXPECT_EQ(Global::NICK_CHANGE_COUNT(), 1);
    EXPECT_FALSE(window->activeSelf());
    // Only one change is offered, so the button that opens the window goes away with it.
    EXPECT_FALSE(Named("g_NickInputButton")->activeSelf());
}

TEST_F(LobbySceneTest, ABlankNicknameIsRefusedAndKeepsTheOneChange) {
    Engine::Step();
    Tap("g_NickInputButton");
    GameObject* window = Named("Window_NickName");
    auto* input = window->FindChild("Input_NickName")->GetComponent<TextInput>();
    GlobalToast* toast = GlobalToast::Instance();
    // Kept as a copy, to show after each refusal that the stored name has not changed.
    const std::string before = Global::PLAYER_NICKNAME();
    // Blank means more than ASCII whitespace: multi-byte spaces and a control character count too,
    // so a test for plain spaces alone would let some of these through.
    for (const char* blank : {"", "   ", "\t\n", "\xE3\x80\x80", " \xC2\xA0\x7F"}) {
        // Prints the blank in escaped form, as it would be invisible in a failure message.
        SCOPED_TRACE(testing::PrintToString(blank));
        // Hidden before each try, so that a visible toast below must come from this refusal and
        // not from the one before.
        toast->oGlobalToast->SetActive(false);
        input->SetValue(blank);
        ASSERT_TRUE(Input::ClickObject(window->FindChild("Button_Confirm")));
        Engine::Step();
        ASSERT_TRUE(toast->oGlobalToast->activeSelf());
        EXPECT_EQ(toast->lbl_Msg->text, "Please enter a nickname");
        EXPECT_EQ(Global::PLAYER_NICKNAME(), before);
        EXPECT_EQ(Global::NICK_CHANGE_COUNT(), 0);
        EXPECT_TRUE(window->activeSelf()) << "the window stays for another try";
        EXPECT_TRUE(Named("g_NickInputButton")->activeSelf());
    }
    // Spaces around a real name are kept: the check decides whether a name is blank but trims
    // nothing. The five refusals have not used up the change either.
    input->SetValue(" Hana ");
    ASSERT_TRUE(Input::ClickObject(window->FindChild("Button_Confirm")));
    Engine::Step();
    EXPECT_EQ(Global::PLAYER_NICKNAME(), " Hana ");
    EXPECT_EQ(Global::NICK_CHANGE_COUNT(), 1);
}

// A typed name is shown as typed: its brackets are not colours, its control characters no breaks.
TEST_F(LobbySceneTest, ATypedNameIsShownAsTypedInTheFieldAndThePanel) {
    Engine::Step();
    Tap("g_NickInputButton");
    GameObject* window = Named("Window_NickName");
    GameObject* field = window->FindChild("Input_NickName");
    const Label* typed = field->FindChild("Label_Input")->GetComponent<Label>();
    field->GetComponent<TextInput>()->SetValue("[FF0000]A\n\tB");
    // The tab and the line break each become one space, hence two between A and B. A single run in
    // the label's own colour shows that the bracketed code was not read as markup.
    const std::vector<LabelRun> shown{{"[FF0000]A  B", typed->color}};
    EXPECT_EQ(typed->Runs(), shown);
    ASSERT_TRUE(Input::ClickObject(window->FindChild("Button_Confirm")));
    Engine::Step();
    const Label* panel = Named("Label_NickName")->GetComponent<Label>();
    // Only the display is altered; the record holds the exact characters typed.
    EXPECT_EQ(Global::PLAYER_NICKNAME(), "[FF0000]A\n\tB");
    EXPECT_EQ(panel->PlainText(), "[FF0000]A  B");
    EXPECT_EQ(panel->Runs().size(), 1u);
}

TEST_F(LobbySceneTest, ManagersSurviveAReturnToTheLobbyButTheQuitPopupIsTheScenes) {
    // Addresses taken before the reload; finding the same ones afterwards shows that the objects
    // were kept, not replaced by equal ones.
    GlobalToast* toast = GlobalToast::Instance();
    EventNotice* notice = EventNotice::Instance();
    Input::BackKey();
    Engine::Step();
    ASSERT_TRUE(Named("Popup_Quit")->activeSelf());
    // Unlike the immediate load in SetUp, this one gets two frames before anything is checked.
    SceneManager::LoadScene("Lobby");
    Engine::Step();
    Engine::Step();
    EXPECT_EQ(GlobalToast::Instance(), toast);
    EXPECT_EQ(EventNotice::Instance(), notice);
    // A count of one, hidden objects included, shows that the second lobby left no duplicate
    // beside the kept manager.
    EXPECT_EQ(Engine::FindObjectsOfType<PopupManager>(true).size(), 1u);
    ASSERT_NE(PopupManager::_instance, nullptr);
    EXPECT_FALSE(PopupManager::_instance->g_UiPopup->activeSelf()) << "the new lobby's popup starts hidden";
    EXPECT_EQ(Engine::FindObjectsOfType<GlobalToast>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<CommonInfo>(true).size(), 1u);

    // The kept toast must still work after the reload, not merely exist.
    toast->ShowGlobalToast("Insufficient Key", "");
    EXPECT_TRUE(toast->oGlobalToast->activeSelf());
    Engine::RunSeconds(2.0f);
    EXPECT_FALSE(toast->oGlobalToast->activeSelf()) << "the toast hides itself once faded";
}

}  // namespace
}  // namespace qm
