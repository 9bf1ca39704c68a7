/*
 * Runs the purchase manager against a scripted store client, from registering the packs to
 * crediting gems and remembering which orders were paid out. A purchase normally starts with
 * BuyProductID and is answered by the store on a later engine step, so tests step the engine
 * before reading the gems. Some tests report purchases from the store's side, or hand a product
 * straight to ProcessPurchase, to control the order id. The manager must be initialised before it
 * will buy, and the stored list of order ids is what keeps a repeated order from being credited
 * again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PurchaseClient.h"
#include "platform/ScriptedPurchaseClient.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/RecordKeys.h"
#include "services/PluginMng.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

using Reason = IPurchaseClient::PurchaseFailureReason;

class PluginMngTest : public test::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        // Taken before any manager is initialised, so that the manager and the test work with the
        // same client.
        store = &PurchaseClient::Reset();
    }

    // The manager with the client initialised, as after start-up.
    PluginMng* Initialised() {
        // Instance creates the manager on first use. The client's answer comes a frame after the
        // request, hence the step before the check.
        PluginMng* mng = PluginMng::Instance();
        mng->InitializePurchasing();
        Engine::Step();
        EXPECT_TRUE(PluginMng::IsInitialized());
        return mng;
    }

    // A lobby's gem label.
    static Label* MakeGemLabel() {
        // The label only shows the gems once it is hooked to a CommonInfo component; tests that
        // skip this call run without any currency label.
        GameObject* root = GameObject::Create("CommonInfo");
        auto* pearl = GameObject::Create("pearl", root)->AddComponent<Label>();
        root->AddComponent<CommonInfo>()->lbl_myPearl = pearl;
        return pearl;
    }

    // Borrowed: PurchaseClient owns the client. After another Reset the pointer has to be fetched
    // again.
    ScriptedPurchaseClient* store = nullptr;
};

TEST_F(PluginMngTest, RegistersTheFourPacksAsConsumablesAndAnswersNextFrame) {
    LogCapture log;
    PluginMng* mng = PluginMng::Instance();
    EXPECT_TRUE(log.Contains("PluginMng Instance Create"));
    mng->InitializePurchasing();
    ASSERT_EQ(store->products.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& definition = store->products[i].definition;
        // The ids count from 01 while the index counts from 0, so products[0] is jewel01.
        EXPECT_EQ(definition.id, "com.tamaro.quellmarkvip.jewel0" + std::to_string(i + 1));
        EXPECT_EQ(definition.type, IPurchaseClient::ProductType::Consumable);
        EXPECT_EQ(definition.store, "GooglePlay");
        EXPECT_EQ(definition.storeSpecificId, definition.id);
    }
    EXPECT_FALSE(PluginMng::IsInitialized()) << "the answer waits for the next frame";
    Engine::Step();
    EXPECT_TRUE(PluginMng::IsInitialized());

    mng->InitializePurchasing();
    EXPECT_EQ(store->initializeCalls, 1) << "once initialised, no second registration";
}

TEST_F(PluginMngTest, EachPackCreditsItsGemsOnceWhenCompleted) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"com.tamaro.quellmarkvip.jewel01", 330},
        {"com.tamaro.quellmarkvip.jewel02", 1320},
        {"com.tamaro.quellmarkvip.jewel03", 4290},
        {"com.tamaro.quellmarkvip.jewel04", 7700},
    };
    PluginMng* mng = Initialised();
    Label* gems = MakeGemLabel();
    for (const auto& [id, amount] : cases) {
        // Starting from 5 instead of 0 shows that a pack adds to the balance and does not replace
        // it. The last pack gives 5 + 7700 = 7705, the total the label shows with its separator.
        Global::MY_JEWEL(5);
        mng->BuyProductID(id);
        EXPECT_EQ(Global::MY_JEWEL(), 5) << id << ": nothing before the store answers";
        Engine::Step();
        EXPECT_EQ(Global::MY_JEWEL(), 5 + amount) << id;
        // Further frames in which a second credit for the same purchase would show up.
        Engine::Steps(3);
        EXPECT_EQ(Global::MY_JEWEL(), 5 + amount) << id << ": credited once";
    }
    EXPECT_EQ(gems->text, "7,705");
    EXPECT_EQ(store->completedPurchases.size(), 4u) << "every pack is consumed";
}

TEST_F(PluginMngTest, TheSamePackCanBeBoughtAgain) {
    PluginMng* mng = Initialised();
    mng->BuyProductID(PluginMng::S_Product_Name[3]);
    Engine::Step();
    mng->BuyProductID(PluginMng::S_Product_Name[3]);
    Engine::Step();
    // Two purchases of the 7700 pack. They are separate orders, so the guard against repeated
    // orders must not stop the second.
    EXPECT_EQ(Global::MY_JEWEL(), 15400);
}

TEST_F(PluginMngTest, WithoutCurrencyLabelsTheGemsGoStraightToTheRecord) {
    PluginMng* mng = Initialised();
    // Adding 1320 would give 2147484320, which is 673 past the largest int, so the total has to
    // stop at 2147483647.
    Global::MY_JEWEL(2147483000);
    mng->BuyProductID(PluginMng::S_Product_Name[1]);
    Engine::Step();
    EXPECT_EQ(Global::MY_JEWEL(), 2147483647) << "a huge total stops at the top, never wraps";
}

TEST_F(PluginMngTest, BuyingBeforeTheClientHasAnsweredIsRefused) {
    struct Case {
        const char* name;
        ScriptedPurchaseClient::Init init;
        const char* initLine;  // empty: none
    };
    const std::vector<Case> cases = {
        {"not answered", ScriptedPurchaseClient::Init::NeverAnswers, ""},
        {"failed", ScriptedPurchaseClient::Init::Fails,
         "OnInitializeFailed InitializationFailureReason:AppNotKnown"},
    };
    for (const Case& c : cases) {
        // Each case gets an empty engine and a new client, so no manager or answer from the case
        // before is carried over. The script must be set before InitializePurchasing is called.
        Engine::Reset();
        store = &PurchaseClient::Reset();
        store->init = c.init;
        store->initFailureReason = IPurchaseClient::InitializationFailureReason::AppNotKnown;
        LogCapture log;
        PluginMng* mng = PluginMng::Instance();
        mng->InitializePurchasing();
        Engine::Steps(2);
        // An empty line means that the case expects no message about initialisation.
        if (*c.initLine != '\0') {
            EXPECT_TRUE(log.Contains(c.initLine)) << c.name;
        }
        mng->BuyProductID(PluginMng::S_Product_Name[0]);
        Engine::Step();
        // The refusal happens in the manager itself: it logs once, and no request reaches the
        // store.
        EXPECT_EQ(log.Count("BuyProductID FAIL. Not initialized."), 1) << c.name;
        EXPECT_TRUE(store->purchaseRequests.empty()) << c.name;
        EXPECT_EQ(Global::MY_JEWEL(), 0) << c.name;
    }
}

TEST_F(PluginMngTest, AFailedPurchaseIsLoggedAndCreditsNothing) {
    PluginMng* mng = Initialised();
    // Set after initialisation has succeeded, so only the purchase fails.
    store->purchaseSucceeds = false;
    store->purchaseFailureReason = Reason::UserCancelled;
    LogCapture log;
    mng->BuyProductID(PluginMng::S_Product_Name[2]);
    Engine::Step();
    EXPECT_TRUE(
        log.Contains("OnPurchaseFailed: FAIL. Product: 'com.tamaro.quellmarkvip.jewel03', "
                     "PurchaseFailureReason: UserCancelled"));
    EXPECT_EQ(Global::MY_JEWEL(), 0);
}

TEST_F(PluginMngTest, ProductsTheClientCannotSellAreRefused) {
    PluginMng* mng = Initialised();
    // This pack stays registered but cannot be bought, while jewel09 was never registered. Both
    // take the same refusal with the same message.
    store->products[1].availableToPurchase = false;
    const char* line =
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase";
    for (const std::string& id :
         {std::string("com.tamaro.quellmarkvip.jewel09"), PluginMng::S_Product_Name[1]}) {
        // A new capture for each id, so that the count of 1 belongs to that id alone.
        LogCapture log;
        mng->BuyProductID(id);
        Engine::Step();
        EXPECT_EQ(log.Count(line), 1) << id;
    }
    EXPECT_TRUE(store->purchaseRequests.empty());
    EXPECT_EQ(Global::MY_JEWEL(), 0);
}

TEST_F(PluginMngTest, AnErrorOfTheClientIsLogged) {
    PluginMng* mng = Initialised();
    // Makes the purchase call itself fail, unlike a purchase that is answered with a failure
    // reason; the error's text ends the logged line.
    store->purchaseError = "store closed";
    LogCapture log;
    mng->BuyProductID(PluginMng::S_Product_Name[0]);
    Engine::Step();
    EXPECT_TRUE(log.Contains("BuyProductID: FAIL. Exception during purchase. store closed"));
    EXPECT_EQ(Global::MY_JEWEL(), 0);
}

TEST_F(PluginMngTest, AnUnknownPurchaseCreditsNothingButIsCompleted) {
    Initialised();
    // Comes from the store without a request by the manager. No pack has this id, so there is no
    // amount to credit, yet the purchase is completed so that it does not stay pending.
    store->ReportPurchase("com.tamaro.quellmarkvip.jewel05");
    store->ReportPurchase("");
    Engine::Step();
    EXPECT_EQ(Global::MY_JEWEL(), 0);
    EXPECT_EQ(store->completedPurchases, (std::vector<std::string>{"com.tamaro.quellmarkvip.jewel05", ""}));
}

// A restored purchase or a retried callback brings an order the player was credited for already.
TEST_F(PluginMngTest, AnOrderDeliveredTwiceIsCreditedOnce) {
    PluginMng* mng = Initialised();
    mng->BuyProductID(PluginMng::S_Product_Name[1]);
    Engine::Step();
    // Asserted, because without a repeated delivery the checks below would prove nothing.
    ASSERT_TRUE(store->ReportLastPurchaseAgain());
    Engine::Step();
    EXPECT_EQ(Global::MY_JEWEL(), 1320);
    EXPECT_EQ(store->completedPurchases.size(), 2u) << "the repeat is still consumed";

    // Three deliveries but two orders: 1320 + 2 x 330 = 1980. GPA.7 is the beginning of GPA.77, so
    // ids must be compared whole; a plain text search in the list would mix them up.
    store->ReportPurchase(PluginMng::S_Product_Name[0], "GPA.7");
    store->ReportPurchase(PluginMng::S_Product_Name[0], "GPA.7");
    store->ReportPurchase(PluginMng::S_Product_Name[0], "GPA.77");
    Engine::Step();
    EXPECT_EQ(Global::MY_JEWEL(), 1320 + 2 * 330) << "GPA.77 is another order, not a repeat of GPA.7";

    // Orders of a store that names none cannot be told apart: each is credited.
    IPurchaseClient::Product unnamed;
    // No transaction id is set, so there is nothing to remember and both calls credit: two more
    // packs of 330 on top of the two before.
    unnamed.definition.id = PluginMng::S_Product_Name[0];
    mng->ProcessPurchase(unnamed);
    mng->ProcessPurchase(unnamed);
    EXPECT_EQ(Global::MY_JEWEL(), 1320 + 4 * 330);
}

// A list of credited orders that lost its last newline (an older backup) still knows its last
// order, and the next order is kept on a line of its own.
TEST_F(PluginMngTest, AnOrderListWithoutItsLastNewlineStillKnowsItsLastOrder) {
    PluginMng* mng = Initialised();
    // Replaces the stored list directly, with GPA.2 ending the text without a newline.
    PluginMng::CREDITED_ORDER_IDS("GPA.1\nGPA.2");
    IPurchaseClient::Product pack;
    pack.definition.id = PluginMng::S_Product_Name[0];
    pack.transactionID = "GPA.2";
    mng->ProcessPurchase(pack);
    EXPECT_EQ(Global::MY_JEWEL(), 0) << "GPA.2 was credited already";
    pack.transactionID = "GPA.3";
    mng->ProcessPurchase(pack);
    // The second call repeats GPA.3, so 330 is credited once. The missing newline is put in before
    // GPA.3 is added; otherwise the two ids would run together as one.
    mng->ProcessPurchase(pack);
    EXPECT_EQ(Global::MY_JEWEL(), 330);
    EXPECT_EQ(PluginMng::CREDITED_ORDER_IDS(), "GPA.1\nGPA.2\nGPA.3\n");
}

// The credited orders stay within what a backup may carry: the oldest give way, never the newest.
TEST_F(PluginMngTest, TheCreditedOrdersKeepTheRecentOnes) {
    PluginMng* mng = Initialised();
    IPurchaseClient::Product pack;
    pack.definition.id = PluginMng::S_Product_Name[0];
    // Makes each id 75 to 77 characters long, so 400 of them with their newlines come to about
    // 31,000 characters, more than the list may hold.
    const std::string padding(70, 'x');
    for (int order = 0; order < 400; ++order) {
        pack.transactionID = "GPA." + std::to_string(order) + padding;
        mng->ProcessPurchase(pack);
    }
    const std::string credited = PluginMng::CREDITED_ORDER_IDS();
    EXPECT_LE(credited.size(), RecordKeys::kLongestOrderIds);
    EXPECT_TRUE(RecordKeys::IsValidText("CREDITED_ORDER_IDS", credited));
    // The padding right after the number makes this match order 0 alone, the oldest and so the
    // first to be dropped.
    EXPECT_EQ(credited.find("GPA.0" + padding), std::string::npos);
    // Dropping old ids takes no gems back: all 400 orders stay credited.
    EXPECT_EQ(Global::MY_JEWEL(), 400 * 330);
    // The product still carries the id of order 399, the last one added, so this is a repeat.
    mng->ProcessPurchase(pack);
    EXPECT_EQ(Global::MY_JEWEL(), 400 * 330) << "the newest order is still known";
}

TEST_F(PluginMngTest, ASecondManagerDestroysItself) {
    PluginMng* first = Initialised();
    LogCapture log;
    // Adds the component by hand, past Instance, which would have returned the existing manager.
    // The step gives the duplicate time to notice the first one and remove itself.
    GameObject* second = GameObject::Create("PluginMng");
    second->AddComponent<PluginMng>();
    Engine::Step();
    EXPECT_TRUE(log.Contains("PluginMng : A singleton already exists! Destroying new one."));
    EXPECT_EQ(PluginMng::Instance(), first);
    EXPECT_TRUE(PluginMng::IsInitialized()) << "the duplicate takes nothing with it";
}

}  // namespace
}  // namespace qm
