/*
 * Exercises the box window from the drop tables up to the result card. Plain tests read the tables
 * directly, while the fixture wires two UIShopBoxOpen components, free and bought, to one shared
 * window and result area. The usual path is ShowBox or OfferOwedBox, then OnClick, which draws an
 * item, stores it in PentagonData and raises the card, then HideResultBox. Other cases block that
 * path with a full inventory and check that the box stays closed, or owed, until a position is
 * free.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/ShopFixture.h"
#include "progression/UIShopBoxOpen.h"

namespace qm {
namespace {

// Counts nothing; only its enabled switch matters, as the card's spin.
class Spin : public Behaviour {};

// Builds the window by hand. The rewards and the result hang beneath window, so activeInHierarchy
// on them also requires the window to be up, while activeSelf reads an object's own switch alone.
class UIShopBoxOpenTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        window = GameObject::Create("BoxWindow");
        reward01 = GameObject::Create("BoxReward01", window);
        reward11 = GameObject::Create("BoxReward11", window);
        result = GameObject::Create("Result", window);
        openBox = GameObject::Create("OpenBox", result);
        openCard = GameObject::Create("OpenCard", result);
        best = GameObject::Create("Best", openCard);
        hide = GameObject::Create("Hide", result);
        noRoom = GameObject::Create("NoRoom", window);
        spin = openCard->AddComponent<Spin>();
        // Both components point at the same card, effect and buttons, so what one box leaves
        // raised is still there when the other opens.
        for (int slot : {UIShopBoxOpen::FREE_BOX, UIShopBoxOpen::BOUGHT_BOX}) {
            GameObject* parent = slot == UIShopBoxOpen::FREE_BOX ? reward01 : reward11;
            // The box sits beneath the reward object of its own kind, so lowering that object
            // takes the box out of the active hierarchy as well.
            auto* box = GameObject::Create("Box", parent)->AddComponent<UIShopBoxOpen>();
            box->BoxIndex = slot;
            box->g_BoxReward01 = reward01;
            box->g_BoxReward11 = reward11;
            box->g_OpenBox = openBox;
            box->g_OpenCard = openCard;
            box->g_BoxResultBestEffect = best;
            box->g_HideButton = hide;
            box->g_NoRoom = noRoom;
            box->_updateRotation = spin;
            // The card object ends up with eight sprites, four per box, so a test must read them
            // through the box it clicked.
            box->sprite_WarriorType = openCard->AddComponent<Sprite>();
            box->sprite_ItemImage = openCard->AddComponent<Sprite>();
            box->sprite_Tier = openCard->AddComponent<Sprite>();
            box->sprite_ItemBG = openCard->AddComponent<Sprite>();
            ui->_uiShopBoxOpen[slot] = box;
        }
        // The two reward objects are not in this list and keep their own switches on, so ShowBox
        // has to lower the one that does not belong.
        for (GameObject* hidden : {window, openBox, openCard, best, hide, noRoom}) hidden->SetActive(false);
        spin->SetEnabled(false);
    }

    UIShopBoxOpen* Box(int slot) const { return ui->_uiShopBoxOpen[slot]; }

    // Fills positions 1 to 60, which leaves no free one; position 0 is not touched.
    static void FillInventory() {
        for (int n = 1; n <= 60; ++n) PentagonData::SetPentagonValue(n, "111");
    }

    // The item the next draw of a box gives, leaving the generator where it was.
    static int NextDraw(int boxIndex, uint64_t seed) {
        // Seeds, draws once and seeds again, so the next draw repeats the one computed here. This
        // predicts a click only while OnClick draws first over the same range of 0 to 4800. The
        // generator ends at the start of the seed's sequence.
        Random::InitState(seed);
        const int item = UIShopBoxOpen::GetBoxItemIndex(boxIndex, Random::Range(0, 4800));
        Random::InitState(seed);
        return item;
    }

    GameObject* window = nullptr;
    GameObject* reward01 = nullptr;
    GameObject* reward11 = nullptr;
    GameObject* result = nullptr;
    GameObject* openBox = nullptr;
    GameObject* openCard = nullptr;
    GameObject* best = nullptr;
    GameObject* hide = nullptr;
    GameObject* noRoom = nullptr;
    Spin* spin = nullptr;
};

TEST(BoxDropTable, DrawsWalkTheTableInOrder) {
    struct Case {
        int box;
        int draw;
        int item;
    };
    // The draws sit on both sides of the weight borders. In the free box 0 to 74 give 111 and 75
    // gives 112, so the first weight is 75, and the tier 1 items end at 3599. In the bought box
    // tier 2 takes 2880 draws, tier 3 1440 and tier 4 480. A draw of 4800 lies past the last
    // weight and gives 0.
    const std::vector<Case> cases = {
        {UIShopBoxOpen::FREE_BOX, 0, 111},      {UIShopBoxOpen::FREE_BOX, 74, 111},
        {UIShopBoxOpen::FREE_BOX, 75, 112},     {UIShopBoxOpen::FREE_BOX, 3599, 916},
        {UIShopBoxOpen::FREE_BOX, 3600, 121},   {UIShopBoxOpen::FREE_BOX, 4799, 926},
        {UIShopBoxOpen::BOUGHT_BOX, 0, 121},    {UIShopBoxOpen::BOUGHT_BOX, 2879, 926},
        {UIShopBoxOpen::BOUGHT_BOX, 2880, 131}, {UIShopBoxOpen::BOUGHT_BOX, 4320, 141},
        {UIShopBoxOpen::BOUGHT_BOX, 4799, 946}, {UIShopBoxOpen::BOUGHT_BOX, 4800, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIShopBoxOpen::GetBoxItemIndex(c.box, c.draw), c.item) << c.box << " draw " << c.draw;
    }
}

TEST(BoxDropTable, EveryTierIndexOnceWithItsWeight) {
    int free = 0;
    int bought = 0;
    for (int w : UIShopBoxOpen::PENTAGON_PROB_01) free += w;
    for (int w : UIShopBoxOpen::PENTAGON_PROB_11) bought += w;
    // The sums must equal the upper bound used for drawing: with a smaller sum the last draws
    // would run off the table and give 0.
    EXPECT_EQ(free, 4800);
    EXPECT_EQ(bought, 4800);
    // Entry 48 starts tier 2 in the free box; entry 96 starts tier 4 in the bought box.
    EXPECT_EQ(UIShopBoxOpen::PENTAGON_INDEX_01[47], 916);
    // 48 entries of 25 make the 1200 draws from 3600 to 4799.
    EXPECT_EQ(UIShopBoxOpen::PENTAGON_PROB_01[48], 25);
    EXPECT_EQ(UIShopBoxOpen::PENTAGON_INDEX_11[96], 141);
    EXPECT_EQ(UIShopBoxOpen::PENTAGON_PROB_11[96], 10);
    // Six entries come before 221, so the leading digit moves on at index 6 while the tier digit,
    // the middle one, stays 2.
    EXPECT_EQ(UIShopBoxOpen::PENTAGON_INDEX_11[6], 221);
}

TEST_F(UIShopBoxOpenTest, ShowBoxShowsOnlyThatKind) {
    Box(UIShopBoxOpen::BOUGHT_BOX)->ShowBox(UIShopBoxOpen::BOUGHT_BOX);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(reward11->activeSelf());
    EXPECT_FALSE(reward01->activeSelf());
    // Shown without hiding the first box, so the call itself has to lower the other kind's reward
    // object.
    Box(UIShopBoxOpen::FREE_BOX)->ShowBox(UIShopBoxOpen::FREE_BOX);
    EXPECT_TRUE(reward01->activeSelf());
    EXPECT_FALSE(reward11->activeSelf());
}

TEST_F(UIShopBoxOpenTest, OpeningStoresTheDrawnItemInTheFirstFreePosition) {
    PentagonData::SetPentagonValue(1, "111");
    PentagonData::SetPentagonValue(2, "222");
    UIShopBoxOpen* box = Box(UIShopBoxOpen::BOUGHT_BOX);
    box->ShowBox(UIShopBoxOpen::BOUGHT_BOX);
    // Taken after ShowBox and right before the click, so that no other draw can come between the
    // seeding and the opening.
    const int expected = NextDraw(UIShopBoxOpen::BOUGHT_BOX, 77);
    box->OnClick();

    // Positions 1 and 2 are taken, so the item lands in 3, both in memory and under the saved key
    // with its two-digit number.
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[3], std::to_string(expected));
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_03"), std::to_string(expected));
    EXPECT_FALSE(reward11->activeSelf());
    EXPECT_TRUE(openBox->activeSelf());
    EXPECT_TRUE(openCard->activeSelf());
    EXPECT_TRUE(hide->activeSelf());
    EXPECT_TRUE(spin->enabled());
    // The leading digit picks the icon: items from 600 up show the wizard, lower ones the archer.
    EXPECT_EQ(box->sprite_WarriorType->spriteName, expected >= 600 ? "icon_wizard" : "icon_archer");
    // Three tiers of 48 entries make the 144 of the bought box.
    EXPECT_EQ(box->specialProb.size(), 144u);
}

TEST_F(UIShopBoxOpenTest, FullInventoryAtOpeningKeepsTheBoxClosed) {
    UIShopBoxOpen* box = Box(UIShopBoxOpen::BOUGHT_BOX);
    box->ShowBox(UIShopBoxOpen::BOUGHT_BOX);
    FillInventory();  // filled after the box was bought
    for (const auto& [language, text] :
         {std::pair{"Korean", "저장슬롯이 부족합니다"}, std::pair{"English", "Insufficient Saving slot"}}) {
        SetLanguage(language);
        // Cleared on each pass, so the text found after the click comes from that click and not
        // from the language before.
        ClearToast();
        box->OnClick();
        EXPECT_EQ(Toast(), text);
        // activeInHierarchy also proves that the window stayed up, so the player can click the
        // same box again.
        EXPECT_TRUE(reward11->activeInHierarchy());
        EXPECT_FALSE(openCard->activeSelf());
        // Position 0 lies outside the 1 to 60 that were filled, so an item stored there despite
        // the full inventory would show up here.
        EXPECT_EQ(PentagonData::m_Pentagon_InvenData[0], "");
    }

    PentagonData::SetPentagonValue(40, "");  // the player makes room: the same box opens
    box->OnClick();
    EXPECT_FALSE(PentagonData::m_Pentagon_InvenData[40].empty());
    EXPECT_TRUE(openCard->activeSelf());
}

// The window over a box that cannot open says why and closes; the box stays owed and is offered
// again, once, when a position is free.
TEST_F(UIShopBoxOpenTest, ABoxWithoutRoomClosesOwedAndComesBackOnceThereIsRoom) {
    FillInventory();
    // One free position lets the offer raise the window; it is filled again before the click to
    // bring about the refusal.
    PentagonData::SetPentagonValue(60, "");
    UIShopBoxOpen::OweBox(UIShopBoxOpen::BOUGHT_BOX);
    UIShopBoxOpen::OfferOwedBox(true);
    ASSERT_TRUE(reward11->activeInHierarchy());
    PentagonData::SetPentagonValue(60, "111");  // filled while the box stood closed

    UIShopBoxOpen* box = Box(UIShopBoxOpen::BOUGHT_BOX);
    box->OnClick();
    EXPECT_TRUE(noRoom->activeInHierarchy());
    box->CloseWaitingBox();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(UIShopBoxOpen::IsWindowShown());
    // Neither the refused click nor closing the window uses up the debt.
    EXPECT_EQ(UIShopBoxOpen::PENTA_BOX_OWED_11(), 1);

    ClearToast();
    UIShopBoxOpen::OfferOwedBox(true);
    EXPECT_FALSE(window->activeSelf()) << "no window while there is no room";
    EXPECT_EQ(Toast(), "Insufficient Saving slot\nFree a slot and the box is offered again");

    PentagonData::SetPentagonValue(7, "");
    UIShopBoxOpen::OfferOwedBox(false);
    EXPECT_TRUE(reward11->activeInHierarchy());
    // The notice raised by the refused click must be lowered again, or it would cover a box that
    // can now open.
    EXPECT_FALSE(noRoom->activeSelf());
    box->OnClick();
    // Position 7 is the only free one, so the drawn item must be there; an index above 0 means a
    // real item.
    EXPECT_GT(PentagonData::GetInvenPentaIndex(PentagonData::m_Pentagon_InvenData[7]), 0);
    EXPECT_EQ(UIShopBoxOpen::PENTA_BOX_OWED_11(), 0);
    box->HideResultBox();
    // Freed so that lack of room cannot be what keeps the window down in the next check; the owed
    // count of 0 is.
    PentagonData::SetPentagonValue(8, "");
    UIShopBoxOpen::OfferOwedBox(false);
    EXPECT_FALSE(window->activeSelf()) << "opened once, offered no more";
}

TEST_F(UIShopBoxOpenTest, CardBackgroundFollowsTheTier) {
    struct Case {
        int item;
        std::string background;
        bool best;
    };
    // The middle digit is the tier: 331 is tier 3 and gets gold. The order matters, since 951
    // keeps the red that 946 set just before it.
    const std::vector<Case> cases = {
        {111, "bg_bronze", false}, {926, "bg_silver", false}, {331, "bg_gold", false},
        {946, "bg_red", true},     {951, "bg_red", false},  // no tier 5: the last picture stays
    };
    UIShopBoxOpen* box = Box(UIShopBoxOpen::BOUGHT_BOX);
    Sprite* bg = box->sprite_ItemBG;
    for (const Case& c : cases) {
        // Lowered before each case, so the effect raised for 946 is not mistaken for one raised by
        // 951.
        best->SetActive(false);
        box->SetPentaBGImage(bg, c.item);
        EXPECT_EQ(bg->spriteName, c.background) << c.item;
        EXPECT_EQ(best->activeSelf(), c.best) << c.item;
    }
}

TEST_F(UIShopBoxOpenTest, BestEffectIsLoweredWhenTheNextBoxOpens) {
    best->SetActive(true);                              // left from a tier 4 result
    UIShopBoxOpen* box = Box(UIShopBoxOpen::FREE_BOX);  // the free box never gives tier 4
    box->ShowBox(UIShopBoxOpen::FREE_BOX);
    box->OnClick();
    // best hangs beneath openCard, which the click raises, so an effect left on would show over
    // the new card.
    EXPECT_FALSE(best->activeSelf());
}

TEST_F(UIShopBoxOpenTest, HidingTheResultReadiesBothSlots) {
    UIShopBoxOpen* box = Box(UIShopBoxOpen::FREE_BOX);
    box->ShowBox(UIShopBoxOpen::FREE_BOX);
    box->OnClick();
    // Undoes what the click raised, the card's spin included, since the other box uses the same
    // objects next.
    box->HideResultBox();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(openBox->activeSelf());
    EXPECT_FALSE(openCard->activeSelf());
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_FALSE(spin->enabled());

    Box(UIShopBoxOpen::BOUGHT_BOX)->ShowBox(UIShopBoxOpen::BOUGHT_BOX);
    EXPECT_TRUE(reward11->activeInHierarchy());
    // The box is active only if its own object, reward11 and the window are all up, so this covers
    // the whole chain after a free box was opened and hidden.
    EXPECT_TRUE(Box(UIShopBoxOpen::BOUGHT_BOX)->gameObject->activeInHierarchy());
}

}  // namespace
}  // namespace qm
