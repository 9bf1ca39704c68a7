/*
 * Checks the shop when the purchase client has no store and the ads client has no videos. The
 * fixture installs both clients, initialises purchasing, and only then starts the lobby and opens
 * the shop tab; on the way out it resets the clients before the base fixture tears down. The tests
 * tap gem packs and a free offer and look at the labels, toasts, popups and records that result.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/AdsClient.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/NoStorePurchaseClient.h"
#include "platform/NoVideoAdsClient.h"
#include "platform/PurchaseClient.h"
#include "platform/Sprite.h"
#include "progression/Global.h"
#include "progression/UIShopManager.h"
#include "services/PluginMng.h"
#include "shell/SystempPopup.h"
#include "support/LobbyFixture.h"

namespace qm {
namespace {

// The shop of a front-end with no store and no ad network behind it, as the window and the page are.
class NoStoreShopTest : public test::LobbyFixture {
protected:
    // The clients must be in place before purchasing is initialised, or the request would go to
    // the client set before them. The step leaves a frame for an answer before the lobby is built.
    void SetUp() override {
        LobbyFixture::SetUp();
        PurchaseClient::SetCurrent(std::make_unique<NoStorePurchaseClient>());
        AdsClient::SetCurrent(std::make_unique<NoVideoAdsClient>());
        PluginMng::Instance()->InitializePurchasing();
        Engine::Step();
        StartLobby();
        Tap("TabButton_01");
    }
    void TearDown() override {
        PurchaseClient::Reset();
        AdsClient::Reset();
        LobbyFixture::TearDown();
    }

    // Without a popup object nothing can be shown, and empty entries in its list are skipped.
    static bool AnySystemPopupShown() {
        if (SystempPopup::_systemPopup == nullptr) return false;
        for (GameObject* popup : SystempPopup::_systemPopup->g_SystemPopup)
            if (popup != nullptr && popup->activeInHierarchy()) return true;
        return false;
    }
};

TEST_F(NoStoreShopTest, TheGemPacksSayTheyAreNotSoldAndNeverCredit) {
    EXPECT_FALSE(PluginMng::IsInitialized());
    const int gems = Global::MY_JEWEL();
    for (int pack = 1; pack <= 4; ++pack) {
        GameObject* button = Named("SHOP_BUY_JEWEL0" + std::to_string(pack));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->FindChild("Label_Price")->GetComponent<Label>()->text, "Not sold");
        Tap(button);
        EXPECT_EQ(ToastText(), "Gems are not sold in this version") << pack;
        EXPECT_FALSE(AnySystemPopupShown()) << "no confirmation that leads nowhere";
    }
    // Leaves two seconds for a late credit to arrive before the gems are compared.
    Engine::RunSeconds(2.0f);
    EXPECT_EQ(Global::MY_JEWEL(), gems);
}

TEST_F(NoStoreShopTest, AFreeOfferIsGivenOnItsTimerWithoutAPretendVideo) {
    GameObject* offer = Named("SHOP_ADS_PVPKEY");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetComponent<Sprite>()->spriteName, "shop_key_gift") << "no video's play mark";
    EXPECT_EQ(Named("SHOP_ADS_PENTA")->GetComponent<Sprite>()->spriteName, "shop_box_gift");
    // With no time remaining the free key is due at once; taking it starts the countdown again.
    Global::m_fFreeKeyReaminTime = 0.0f;
    Tap(offer);
    Engine::RunSeconds(1.0f);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1);
    EXPECT_GT(Global::m_fFreeKeyReaminTime, 599.0f) << "the next free key is ten minutes away";
}

}  // namespace
}  // namespace qm
