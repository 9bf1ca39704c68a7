/*
 * Checks the shop's offers: boxes and keys bought with gems, free ones behind a timer and a
 * rewarded video, and gem packs behind a confirmation. The purchase functions are static and act
 * on Global's gems and timers, the inventory and the lobby objects the fixture wires up. Requests
 * for videos go through a replaceable hook, which the fixture uses to record them instead of
 * playing anything. Asking for a video or a gem pack grants nothing by itself. The last tests
 * cover the remaining-time texts, the notice mark and the price labels.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/Global.h"
#include "progression/PentagonData.h"
#include "progression/PriceManager.h"
#include "progression/ShopFixture.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "shell/SystemPopupConfirm.h"
#include "shell/SystempPopup.h"

namespace qm {
namespace {

// Adds to the shared shop fixture the objects a purchase touches: the slot for bought boxes, the
// reward popup and the video hook.
class UIShopManagerTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        GameObject* boxWindow = GameObject::Create("BoxWindow");
        boughtBox = GameObject::Create("BoxReward11", boxWindow);
        auto* box = GameObject::Create("Box", boughtBox)->AddComponent<UIShopBoxOpen>();
        box->BoxIndex = UIShopBoxOpen::BOUGHT_BOX;
        box->g_BoxReward11 = boughtBox;
        ui->_uiShopBoxOpen[UIShopBoxOpen::BOUGHT_BOX] = box;
        // Only the window is switched off. The slot stays on inside it, so activeInHierarchy on
        // boughtBox tells whether a purchase opened the window.
        boxWindow->SetActive(false);

        GameObject* popup = GameObject::Create("RewardPopup");
        ui->_uiRewardManager = popup->AddComponent<UIRewardManager>();
        ui->_uiRewardManager->lbl_ItemCount = GameObject::Create("count", popup)->AddComponent<Label>();
        popup->SetActive(false);

        // The hook is static, so each test installs its own recorder, which also undoes the test
        // that empties it. The recorder writes into this fixture and is meant to be called only
        // while the test runs.
        UIShopManager::m_ShowRewardedVideo = [this](int reward) { videos.push_back(reward); };
    }

    static void FillInventory() {
        for (int n = 1; n <= 60; ++n) PentagonData::SetPentagonValue(n, "111");
    }

    GameObject* boughtBox = nullptr;
    std::vector<int> videos;  ///< the rewards of the videos asked for
};

// Each refusal sits just past its limit: 119 gems for a box of 120, 54 for a key of 55. The full
// inventory comes with 500 gems, so gems cannot be the reason there. A refused press must leave
// gems, keys and the box window as they were.
TEST_F(UIShopManagerTest, RefusalsAreToastsInThePlayersLanguage) {
    struct Case {
        std::string name;
        int gems;
        bool fullInventory;
        std::function<void()> press;
        std::string korean;
        std::string english;
    };
    const std::vector<Case> cases = {
        {"box without gems", 119, false, UIShopManager::BuyPentaBox, "보석이 부족합니다", "Insufficient Gem"},
        {"key without gems", 54, false, UIShopManager::BuyPvpKey, "보석이 부족합니다", "Insufficient Gem"},
        {"box into a full inventory", 500, true, UIShopManager::BuyPentaBox, "저장슬롯이 부족합니다",
         "Insufficient Saving slot"},
        {"free box into a full inventory", 0, true, UIShopManager::ShowFreePentaBox, "저장슬롯이 부족합니다",
         "Insufficient Saving slot"},
    };
    for (const Case& c : cases) {
        // All 60 positions are written for each case, filled or emptied, so that no case inherits
        // the inventory of the one before.
        for (int n = 1; n <= 60; ++n) PentagonData::SetPentagonValue(n, c.fullInventory ? "111" : "");
        for (const auto& [language, text] :
             {std::pair{"Korean", c.korean}, std::pair{"English", c.english}}) {
            // Set again for each language, so the comparison after the press shows whether this
            // press took gems.
            Global::MY_JEWEL(c.gems);
            SetLanguage(language);
            ClearToast();
            c.press();
            EXPECT_EQ(Toast(), text) << c.name << " " << language;
            EXPECT_EQ(Global::MY_JEWEL(), c.gems) << c.name;
            EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0) << c.name;
            EXPECT_FALSE(boughtBox->activeInHierarchy()) << c.name;
        }
    }
    // The free box checks for space before asking for a video, so the player does not watch one
    // for an item that cannot be stored.
    EXPECT_TRUE(videos.empty());
}

// Exactly 120 gems are enough and leave 0, and the gem label is refreshed at once.
TEST_F(UIShopManagerTest, BuyingABoxTakesTheGemsAndShowsItClosed) {
    Global::MY_JEWEL(120);
    UIShopManager::BuyPentaBox();
    EXPECT_EQ(Global::MY_JEWEL(), 0);
    EXPECT_EQ(common->lbl_myPearl->text, "0");
    EXPECT_TRUE(boughtBox->activeInHierarchy());
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[1], "");  // the item comes when the box is opened
}

// A key costs 55 gems, so 1000 become 945. Unlike a box, it is granted at the purchase itself, and
// the reward popup shows the count.
TEST_F(UIShopManagerTest, BuyingAKeyAddsExactlyOne) {
    Global::MY_JEWEL(1000);
    UIShopManager::BuyPvpKey();
    EXPECT_EQ(Global::MY_JEWEL(), 945);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1);
    EXPECT_TRUE(ui->_uiRewardManager->gameObject->activeSelf());
    EXPECT_EQ(ui->_uiRewardManager->lbl_ItemCount->text, "+ 1");
}

// An offer is ready at 0 or below. With 0.5 s left the press is ignored without a toast; at 0 it
// asks for a video, passing the reward that the video is for.
TEST_F(UIShopManagerTest, FreeOffersWaitForTheirTimers) {
    struct Case {
        std::string name;
        float* timer;
        std::function<void()> press;
        int reward;
    };
    const std::vector<Case> cases = {
        {"box", &Global::m_fFreePentaBoxReaminTime, UIShopManager::ShowFreePentaBox,
         UIShopManager::REWARD_PENTA_BOX},
        {"key", &Global::m_fFreeKeyReaminTime, UIShopManager::ShowFreePvpKey, UIShopManager::REWARD_PVP_KEY},
    };
    for (const Case& c : cases) {
        // Emptied for each offer, so the counts of one and then two requests belong to this offer
        // alone.
        videos.clear();
        *c.timer = 0.5f;
        c.press();
        EXPECT_TRUE(videos.empty()) << c.name;
        EXPECT_EQ(Toast(), "") << c.name;
        *c.timer = 0.0f;
        c.press();
        EXPECT_EQ(videos, std::vector<int>{c.reward}) << c.name;
        *c.timer = -0.01f;  // a frame past 0 before the countdown stops it
        c.press();
        EXPECT_EQ(videos.size(), 2u) << c.name;
    }
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);  // asking for a video grants nothing yet
}

// Replaces the recorder from SetUp with an empty hook; the press has to return quietly and add no
// key.
TEST_F(UIShopManagerTest, FreeOfferWithoutAnAdManagerDoesNothing) {
    UIShopManager::m_ShowRewardedVideo = nullptr;
    UIShopManager::ShowFreePvpKey();
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
}

// Pressing a pack only opens the popup with the pack's own text and stores which purchase a later
// confirmation stands for: pack 2 must store SHOP_BUY_JEWEL02. The texts are compared exactly, and
// 1320 is written without a comma while 4,290 has one.
TEST_F(UIShopManagerTest, GemPacksAskForConfirmation) {
    struct Case {
        int pack;
        SystemPopupConfirm::PopupConfirm confirm;
        std::string korean;
        std::string english;
    };
    using Confirm = SystemPopupConfirm::PopupConfirm;
    const std::vector<Case> cases = {
        {1, Confirm::SHOP_BUY_JEWEL01, "보석 330개를 구매하시겠습니까?", "Do you want to buy 330 Gems?"},
        {2, Confirm::SHOP_BUY_JEWEL02, "보석 1320개를 구매하시겠습니까?", "Do you want to buy 1320 Gems?"},
        {3, Confirm::SHOP_BUY_JEWEL03, "보석 4,290개를 구매하시겠습니까?", "Do you want to buy 4,290 Gems?"},
        {4, Confirm::SHOP_BUY_JEWEL04, "보석 7,700개를 구매하시겠습니까?", "Do you want to buy 7,700 Gems?"},
    };
    GameObject* root = GameObject::Create("SystemPopup");
    auto* popup = root->AddComponent<SystempPopup>();
    // The gem packs use the first popup form, so only entry 0 of the three arrays is filled.
    popup->g_SystemPopup[0] = GameObject::Create("TypeA", root);
    popup->lbl_Text[0] = popup->g_SystemPopup[0]->AddComponent<Label>();
    popup->_systemPopupConfirm[0] = popup->g_SystemPopup[0]->AddComponent<SystemPopupConfirm>();
    for (const Case& c : cases) {
        for (const auto& [language, text] :
             {std::pair{"Korean", c.korean}, std::pair{"English", c.english}}) {
            SetLanguage(language);
            // Closed before each press, so finding it open proves that this press did it.
            popup->g_SystemPopup[0]->SetActive(false);
            UIShopManager::BuyJewelPack(c.pack);
            EXPECT_TRUE(popup->g_SystemPopup[0]->activeSelf());
            EXPECT_EQ(popup->lbl_Text[0]->text, text);
            EXPECT_EQ(popup->_systemPopupConfirm[0]->_popupConfirm, c.confirm);
        }
    }
    EXPECT_EQ(Global::MY_JEWEL(), 0);  // gems come only with a finished purchase
}

// Fractions of a second are cut off, not rounded: 119.7 becomes 119, which is 1 minute 59. For the
// same reason 0.5 reads 00:00 although the offer is not ready yet; the ready text begins only at 0
// and also covers a timer slightly below it.
TEST(RemainTimeText, MinutesAndSecondsInTwoDigitsUntilTheOfferIsReady) {
    struct Case {
        float time;
        std::string korean;
        std::string english;
    };
    const std::vector<Case> cases = {
        {119.7f, "남은시간 01:59", "01 min 59 sec remaining"},
        {60.2f, "남은시간 01:00", "01 min 00 sec remaining"},
        {600.0f, "남은시간 10:00", "10 min 00 sec remaining"},
        {599.0f, "남은시간 09:59", "09 min 59 sec remaining"},
        {0.5f, "남은시간 00:00", "00 min 00 sec remaining"},
        {0.0f, "지금 받을 수 있습니다", "Ready to claim"},
        {-0.02f, "지금 받을 수 있습니다", "Ready to claim"},
    };
    for (const Case& c : cases) {
        UserInfo::m_szUserLanguage = "Korean";
        EXPECT_EQ(UIShopManager::RemainTimeText(c.time), c.korean) << c.time;
        UserInfo::m_szUserLanguage = "English";
        EXPECT_EQ(UIShopManager::RemainTimeText(c.time), c.english) << c.time;
    }
    // The language is static and no fixture resets it here, so the test clears it for those that
    // follow.
    UserInfo::m_szUserLanguage.clear();
}

// One step takes a fraction of a second off 600, and cutting it down gives 09:59. After 59 more
// seconds a little under 541 remain, which is cut to 540 and reads 09:00. The key timer is set to
// 0 by hand in between, so the two labels must follow separate timers.
TEST_F(UIShopManagerTest, CountdownLabelsFollowTheTimersEveryFrame) {
    SetLanguage("English");
    // The waiting times are stored before MakeGlobal, so that the timers start from them.
    Global::FREE_PENTA_TIME(600.0f);  // both offers 600 s away
    Global::FREE_KEY_TIME(600.0f);
    MakeGlobal();
    GameObject* tab = GameObject::Create("Tab_Shop");
    auto* shop = tab->AddComponent<UIShopManager>();
    shop->lbl_FreePentaAdsTime = GameObject::Create("penta", tab)->AddComponent<Label>();
    shop->lbl_FreeKeyAdsItem = GameObject::Create("key", tab)->AddComponent<Label>();
    Engine::Step();
    EXPECT_EQ(shop->lbl_FreePentaAdsTime->text, "09 min 59 sec remaining");
    Global::m_fFreeKeyReaminTime = 0.0f;
    Engine::RunSeconds(59.0f);
    EXPECT_EQ(shop->lbl_FreePentaAdsTime->text, "09 min 00 sec remaining");
    EXPECT_EQ(shop->lbl_FreeKeyAdsItem->text, "Ready to claim");
}

// The component is added while the tab is inactive, so switching the tab on is the moment that has
// to lower the mark.
TEST_F(UIShopManagerTest, OpeningTheTabLowersItsNoticeMark) {
    ui->g_MainTabNotice_SHOP = GameObject::Create("notice");
    GameObject* tab = GameObject::Create("Tab_Shop");
    tab->SetActive(false);
    tab->AddComponent<UIShopManager>();
    tab->SetActive(true);
    EXPECT_FALSE(ui->g_MainTabNotice_SHOP->activeSelf());
}

// Only the exact text "Korean" keeps the label from the scene; "korean" in lower case is treated
// like other languages and gets the price. GEM01 takes the first entry of s_Price and GEM02 the
// second. GEM05 would need a fifth, so its label is left alone.
TEST_F(UIShopManagerTest, PriceLabelsKeepTheirTextOnKoreanDevicesOnly) {
    struct Case {
        std::string language;
        PriceManager::PriceType type;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Korean", PriceManager::GEM02, "scene"},
        {"English", PriceManager::GEM02, "$4.99"},
        {"korean", PriceManager::GEM01, "$0.99"},
        {"English", PriceManager::GEM05, "scene"},  // no fifth price
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        GameObject* object = GameObject::Create("price");
        // Kept inactive until the label, type and prices are set, so the component finds them
        // filled in when it comes to life.
        object->SetActive(false);
        auto* price = object->AddComponent<PriceManager>();
        price->lb_Price = object->AddComponent<Label>();
        price->lb_Price->SetText("scene");
        price->_PriceType = c.type;
        price->s_Price = {"$0.99", "$4.99", "$14.99", "$24.99"};
        object->SetActive(true);
        Engine::Step();
        EXPECT_EQ(price->lb_Price->text, c.shown) << c.language << " " << c.type;
    }
}

}  // namespace
}  // namespace qm
