/*
 * Plays through the pentagon tab by tapping it as a player would. StartWith writes items and equip
 * texts to PlayerPrefs and then starts the lobby, OpenTab brings up the screen, and the taps go on
 * to entries, popup buttons and the filter. Results are checked in the widgets, the stored keys
 * and the static option arrays. An item is a three-digit number: the first digit gives warrior
 * type and element together, the second the tier, the third the slot it fits. An equip text is
 * "item,position", so "123,5" means item 123 lying at inventory position 5.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonInfoPopup.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIPentagonPieceInfo.h"
#include "support/LobbyFixture.h"

namespace qm {
namespace {

class PentaScreenTest : public test::LobbyFixture {
protected:
    // Items by inventory position and equip texts by slot, stored before the game starts.
    void StartWith(const std::map<int, std::string>& items, const std::map<int, std::string>& equipped = {}) {
        // Keys carry two digits, so position 5 becomes PENTAGON_SLOT_05 and position 20 becomes
        // PENTAGON_SLOT_20.
        for (const auto& [position, text] : items) {
            PlayerPrefs::SetString(
                (position < 10 ? "PENTAGON_SLOT_0" : "PENTAGON_SLOT_") + std::to_string(position), text);
        }
        for (const auto& [slot, text] : equipped)
            PlayerPrefs::SetString("PENTAGON_EQUIP_0" + std::to_string(slot), text);
        // This comes last because the lobby start picks up the stored texts; anything written
        // afterwards would miss it.
        StartLobby();
    }

    UIPentagonManager* OpenTab() {
        Tap("TabButton_02");
        return Named("Tab_Penta")->GetComponent<UIPentagonManager>();
    }

    // Searches beneath the popup alone, so a button of the same name elsewhere on the screen
    // cannot be picked up by mistake.
    static GameObject* PopupButton(UIPentagonManager* screen, const std::string& name) {
        return screen->_uiPentagonInfoPopup->gameObject->FindChild(name);
    }

    // Options count from 1 and the array from 0. The row is the label's parent object, so its own
    // active flag is read there and not on the label.
    static bool RowShown(UIPentagonManager* screen, int option) {
        return screen->lbl_OptionText[static_cast<size_t>(option - 1)]->gameObject->parent()->activeSelf();
    }
};

TEST_F(PentaScreenTest, EmptyInventoryShowsNothingEquipped) {
    StartWith({});
    UIPentagonManager* screen = OpenTab();
    EXPECT_EQ(screen->lbl_PentaHaveCount->text, "0/60");
    // An empty position has no entry object at all, so EntryAt gives null for it. Positions run
    // from 1 to 60.
    for (int n = 1; n <= 60; ++n) EXPECT_EQ(screen->EntryAt(n), nullptr);
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_FALSE(screen->_uiPentagonPieceInfo[static_cast<size_t>(slot - 1)]
                         ->sprite_Image->gameObject->activeSelf());
        EXPECT_FALSE(RowShown(screen, slot));
    }
    for (size_t row = 0; row < 2; ++row) {
        EXPECT_TRUE(screen->g_NoSetOptionText[row]->activeSelf());
        EXPECT_FALSE(screen->lbl_SetOptionText[row]->gameObject->activeSelf());
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[i], 0.0f);
}

TEST_F(PentaScreenTest, CountIsShownOverTheWholeInventory) {
    // The positions have gaps and include the last one, 60, so the count cannot be taken from the
    // highest position or stop at the first empty one.
    StartWith({{1, "111"}, {2, "112"}, {4, "946"}, {9, "123"}, {20, "611"}, {33, "711"}, {60, "811"}});
    EXPECT_EQ(OpenTab()->lbl_PentaHaveCount->text, "7/60");
}

TEST_F(PentaScreenTest, EquipReplaceAndUnequipThroughThePopup) {
    // Both items end in 3, so they compete for slot 3; they differ in tier, which makes the option
    // 6 for one and 9 for the other.
    StartWith({{5, "123"}, {8, "133"}});
    UIPentagonManager* screen = OpenTab();
    UIPentagonInfo* first = screen->EntryAt(5);
    UIPentagonInfo* second = screen->EntryAt(8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    Tap(first->gameObject);
    EXPECT_TRUE(screen->_uiPentagonInfoPopup->gameObject->activeSelf());
    EXPECT_EQ(screen->iCurrentPentaIndex, 123);
    EXPECT_EQ(screen->_uiPentagonInfoPopup->lbl_PentalName->text, "[3]");
    EXPECT_EQ(screen->_uiPentagonInfoPopup->lbl_Option01->text, "Critical chance +6%");
    EXPECT_EQ(screen->_uiPentagonInfoPopup->lbl_Option02->text, "Damage +15%");
    EXPECT_TRUE(PopupButton(screen, "SetEquip")->activeSelf());
    EXPECT_FALSE(PopupButton(screen, "SetClear")->activeSelf());
    Tap(PopupButton(screen, "SetEquip"));

    // Equipping reaches both the array in memory and the stored key. The slot comes from the
    // item's last digit, and the text keeps the inventory position, 5, beside the item.
    EXPECT_EQ(PentagonData::m_Pentagon_EquipData[3], "123,5");
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_EQUIP_03"), "123,5");
    EXPECT_EQ(first->UsedCheck, 1);
    EXPECT_TRUE(first->g_EquipImage->activeSelf());
    EXPECT_FALSE(screen->_uiPentagonInfoPopup->gameObject->activeSelf());
    // Acting on the item closes the popup and also drops the selection, so no later button press
    // can act on a stale item.
    EXPECT_EQ(screen->iCurrentPentaIndex, 0);
    EXPECT_TRUE(RowShown(screen, 3));
    EXPECT_EQ(screen->lbl_OptionText[2]->text, "Critical chance +6%");
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[2], 6.0f);
    // An archer item counts in full for the player's archers and at nine tenths for the computer
    // side's wizards. The expected value is computed in float, 6.0f * 0.9f, so that the exact
    // comparison holds.
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[2], 6.0f * 0.9f);

    // The popup offers SetEquip or SetClear depending on whether the tapped item is equipped now.
    Tap(first->gameObject);
    EXPECT_FALSE(PopupButton(screen, "SetEquip")->activeSelf());
    EXPECT_TRUE(PopupButton(screen, "SetClear")->activeSelf());
    Tap(PopupButton(screen, "CloseButton"));
    EXPECT_EQ(screen->iCurrentPentaInvenPosition, 0);

    // The slot takes the new item; the old one stays in the inventory, unequipped.
    Tap(second->gameObject);
    Tap(PopupButton(screen, "SetEquip"));
    EXPECT_EQ(PentagonData::m_Pentagon_EquipData[3], "133,8");
    EXPECT_EQ(first->UsedCheck, 0);
    EXPECT_FALSE(first->g_EquipImage->activeSelf());
    EXPECT_TRUE(second->g_EquipImage->activeSelf());
    // The new option replaces the old one: 9, not 6 + 9 = 15.
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[2], 9.0f);

    Tap(second->gameObject);
    Tap(PopupButton(screen, "SetClear"));
    // An unequipped slot is stored as an empty text, and the option values of both sides fall back
    // to 0.
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_EQUIP_03"), "");
    EXPECT_FALSE(second->g_EquipImage->activeSelf());
    EXPECT_FALSE(RowShown(screen, 3));
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[2], 0.0f);
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[2], 0.0f);
}

TEST_F(PentaScreenTest, DiscardingAnEquippedItemFreesItsSlotAndPosition) {
    // Item 946 lies at inventory position 3 but fits slot 6, so its equip text is stored under
    // slot 6 and names position 3.
    StartWith({{1, "111"}, {2, "112"}, {3, "946"}, {4, "113"}}, {{6, "946,3"}});
    UIPentagonManager* screen = OpenTab();
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD[5], 60.0f);
    Tap(screen->EntryAt(3)->gameObject);
    Tap(PopupButton(screen, "SetRemove"));

    // Both records have to go. If the equip text stayed, slot 6 would name a position that holds
    // nothing, and the next item put there could be taken for equipped.
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_EQUIP_06"), "");
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_03"), "");
    EXPECT_EQ(screen->EntryAt(3), nullptr);
    EXPECT_EQ(Named("Penta_946"), nullptr);
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD[5], 0.0f);
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER_AI[5], 0.0f);
    // The items at 1, 2 and 4 do not move up, so the freed position 3 is now the lowest empty one.
    EXPECT_EQ(UIPentagonManager::GetEmptyPentaInventory(), 3);
    EXPECT_EQ(screen->lbl_PentaHaveCount->text, "4/60");  // until the screen is opened again
}

// Slot 3 names position 5, which reads empty (a damaged record); slot 6 holds a real item.
TEST_F(PentaScreenTest, AnEquipTextNamingAnEmptyPositionEquipsNothingNowOrLater) {
    for (int later : {123, 946}) {  // the very item the text names, and another slot's item
        SCOPED_TRACE(later);
        // The fixture is reset by hand because both turns run inside one test, and the second must
        // not see what the first stored.
        TearDown();
        SetUp();
        // Positions 1 to 4 are filled so that 5, the position named by the damaged equip text, is
        // the lowest free one.
        StartWith({{1, "111"}, {2, "112"}, {3, "113"}, {4, "114"}, {9, "946"}}, {{3, "123,5"}, {6, "946,9"}});
        EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[2], 0.0f);
        EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[2], 0.0f);
        EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD[5], 60.0f);

        // The new item lands on the very position slot 3 names. When it is 123 the old text would
        // even match it exactly, so equipping must not be worked out from that leftover text.
        EXPECT_EQ(PentagonData::AddPentagonItem(later), 5);  // a box's item takes the lowest free position
        UIPentagonManager* screen = OpenTab();
        EXPECT_FALSE(screen->_uiPentagonPieceInfo[2]->sprite_Image->gameObject->activeSelf());
        EXPECT_FALSE(RowShown(screen, 3));
        EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[2], 0.0f);
        UIPentagonInfo* placed = screen->EntryAt(5);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->UsedCheck, 0);
        EXPECT_FALSE(placed->g_EquipImage->activeSelf());
        // The leftover text is gone from the record as well, so it cannot take effect at a later
        // start.
        EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_EQUIP_03"), "");
        Tap(placed->gameObject);
        EXPECT_TRUE(PopupButton(screen, "SetEquip")->activeSelf());
        EXPECT_FALSE(PopupButton(screen, "SetClear")->activeSelf());
        Tap(PopupButton(screen, "CloseButton"));

        // Unequipping the real item clears its own slot and nothing else.
        Tap(screen->EntryAt(9)->gameObject);
        Tap(PopupButton(screen, "SetClear"));
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_EQUIP_0" + std::to_string(slot)), "") << slot;
        EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_05"), std::to_string(later));
        EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_09"), "946");
        EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD[5], 0.0f);
    }
}

TEST_F(PentaScreenTest, SetRowsNeedSixMatchingItemsStartingInSlotOne) {
    struct Case {
        std::string name;
        std::vector<std::string> slots;  // item of slot 1 to 6, "" for empty
        // The first row needs six items that share both first digit and tier.
        bool kindAndTierSet;
        // The second row needs only a shared first digit, so it also shows whenever the first one
        // does.
        bool kindSet;
    };
    // In the second case 134 keeps the first digit 1 but is tier 3, which loses the first row
    // alone. An empty slot 1 loses both rows although the other five items match, and so does 326,
    // whose first digit differs.
    const std::vector<Case> cases = {
        {"six archer ice tier 2", {"121", "122", "123", "124", "125", "126"}, true, true},
        {"slot 4 of tier 3", {"121", "122", "123", "134", "125", "126"}, false, true},
        {"slot 1 empty", {"", "122", "123", "124", "125", "126"}, false, false},
        {"a fire item in slot 6", {"121", "122", "123", "124", "125", "326"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::map<int, std::string> items;
        std::map<int, std::string> equipped;
        for (int slot = 1; slot <= 6; ++slot) {
            const std::string& item = c.slots[static_cast<size_t>(slot - 1)];
            if (item.empty()) continue;
            items[slot] = item;
            // Items are stored at the position equal to their slot, so slot 4 holding 134 gets the
            // text "134,4".
            equipped[slot] = item + "," + std::to_string(slot);
        }
        StartWith(items, equipped);
        UIPentagonManager* screen = OpenTab();
        const bool shown[2] = {c.kindAndTierSet, c.kindSet};
        for (size_t row = 0; row < 2; ++row) {
            EXPECT_EQ(screen->lbl_SetOptionText[row]->gameObject->activeSelf(), shown[row]) << row;
            EXPECT_EQ(screen->g_NoSetOptionText[row]->activeSelf(), !shown[row]) << row;
            if (shown[row]) {
                EXPECT_EQ(screen->lbl_SetOptionText[row]->text, "Damage +15%");
            }
        }
        // The first row's icon shows the warrior type and the second row's the element.
        if (c.kindAndTierSet) {
            EXPECT_EQ(screen->sprite_SetOptionIcon[0]->spriteName, "icon_archer");
        }
        if (c.kindSet) {
            EXPECT_EQ(screen->sprite_SetOptionIcon[1]->spriteName, "elements01");
        }
    }
}

TEST_F(PentaScreenTest, FilterShowsOnlyTheChosenSlotsItems) {
    // Items 123, 223 and 633 fit slot 3 whatever their first digit and tier, so the filter must
    // keep positions 1, 2 and 5.
    StartWith({{1, "123"}, {2, "223"}, {3, "111"}, {4, "946"}, {5, "633"}});
    UIPentagonManager* screen = OpenTab();
    Tap("SortButton");
    EXPECT_TRUE(screen->g_SortList->activeSelf());
    Tap("Sort_03");

    EXPECT_FALSE(screen->g_SortList->activeSelf());
    EXPECT_EQ(screen->sprite_SortImage->spriteName, "icon_pc02");
    const std::map<int, bool> shown = {{1, true}, {2, true}, {3, false}, {4, false}, {5, true}};
    for (const auto& [position, visible] : shown) {
        EXPECT_EQ(screen->EntryAt(position)->gameObject->activeSelf(), visible) << position;
    }
    // These marks are indexed by the slot number itself, so slot 3 lights index 3, unlike the slot
    // arrays that start at 0 for slot 1.
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(screen->g_SortSelectImage[k]->activeSelf(), k == 3) << k;
    // The visible entries close up: the third of them takes the third cell.
    EXPECT_EQ(screen->EntryAt(5)->gameObject->transform.localPosition.x,
              2.0f * screen->_SlotParent->cellWidth);

    // Choosing ALL must bring back the entries the filter had hidden.
    Tap("SortButton");
    Tap("Sort_ALL");
    for (int position = 1; position <= 5; ++position)
        EXPECT_TRUE(screen->EntryAt(position)->gameObject->activeSelf());
    EXPECT_EQ(screen->sprite_SortImage->spriteName, "icon_all");
}

TEST_F(PentaScreenTest, OnlyItemsWonSinceTheLobbyStartedCarryTheNewBadge) {
    StartWith({{1, "111"}});
    // This has to follow StartWith: the lobby start marks the items it finds as seen, so 946 would
    // lose its badge if it were already stored then.
    PentagonData::AddPentagonItem(946);  // a box opened in this lobby
    UIPentagonManager* screen = OpenTab();
    EXPECT_FALSE(screen->EntryAt(1)->g_NewImage->activeSelf());
    EXPECT_TRUE(screen->EntryAt(2)->g_NewImage->activeSelf());

    Tap("TabButton_03");
    EXPECT_EQ(screen->EntryAt(2), nullptr);  // the entries go with the screen
    // The tab builds its entries anew. The badge is gone because the first opening already showed
    // the item, so it lasts for one viewing.
    Tap("TabButton_02");
    EXPECT_FALSE(screen->EntryAt(2)->g_NewImage->activeSelf());
}

}  // namespace
}  // namespace qm
