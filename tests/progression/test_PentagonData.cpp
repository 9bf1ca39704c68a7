/*
 * Checks the pentagon data beneath the screens: how an item number becomes pictures and texts, how
 * inventory and equip texts are written to PlayerPrefs and read back, and how equipped items alter
 * battle numbers. The data sits in static arrays shared by all callers, indexed from 1, with entry
 * 0 outside the real positions. Loading happens in MakeGlobal, while the option arrays are filled
 * by SetEquipData or when a PentagonData component is created. Tests therefore write their texts
 * first and then trigger the step that reads them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/DeckManager.h"
#include "battle/MyDeckAI.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/PentagonTable.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "progression/UserInfo.h"
#include "support/LobbyRecordFixture.h"

namespace qm {
namespace {

using User = MyDeckAI::DECK_USER;

class PentagonDataTest : public test::LobbyRecordFixture {
protected:
    // Builds the stored key with a two-digit position: 7 gives PENTAGON_SLOT_07 and 12 gives
    // PENTAGON_SLOT_12.
    static std::string SlotKey(int n) {
        return (n < 10 ? "PENTAGON_SLOT_0" : "PENTAGON_SLOT_") + std::to_string(n);
    }

    // Sets just the owner and element on the unit. The owner decides whether the player's or the
    // computer side's option values apply to its damage.
    MyDeckAI* MakeUnit(User owner, MyDeckAI::DECK_ELEMENTAL element) {
        auto* unit = GameObject::Create("unit")->AddComponent<MyDeckAI>();
        unit->_deckUser = owner;
        unit->_deckElemental = element;
        return unit;
    }
};

TEST_F(PentagonDataTest, WizardLightBossItemIsDrawnAndWordedInBothLanguages) {
    Sprite* picture = GameObject::Create("picture")->AddComponent<Sprite>();
    Sprite* type = GameObject::Create("type")->AddComponent<Sprite>();
    Sprite* element = GameObject::Create("element")->AddComponent<Sprite>();
    Sprite* tier = GameObject::Create("tier")->AddComponent<Sprite>();
    // 946 splits into 9 for wizard and light, 4 for the tier and 6 for the slot. The picture name
    // keeps the first two digits together and pads the slot, which gives "wizard_94_06".
    PentagonData::SetPentaImage(picture, 946);
    PentagonData::SetPentaWarriorType(type, 946);
    PentagonData::SetPentaElementalType(element, 946);
    PentagonData::SetPentaTierImage(tier, 946);

    EXPECT_EQ(PentagonTable::GetPentaOptionValue(946), 60.0f);
    EXPECT_EQ(picture->atlas, "Penta_Wizard");
    EXPECT_EQ(picture->spriteName, "wizard_94_06");
    EXPECT_EQ(type->spriteName, "icon_wizard");
    EXPECT_EQ(element->spriteName, "elements04");
    EXPECT_EQ(tier->spriteName, "tier_04");
    EXPECT_EQ(tier->width, 22);
    EXPECT_EQ(tier->height, 20);
    EXPECT_EQ(PentagonData::GetPentaName(946), "[6]");
    EXPECT_EQ(PentagonData::GetPentagonSlotNumber(946), 6);

    // The language is looked up on each call, so changing it here alters the next text without any
    // reload.
    UserInfo::m_szUserLanguage = "English";
    EXPECT_EQ(PentagonData::GetPentaOptionText(946), "Boss damage +60%");
    EXPECT_EQ(PentagonData::GetPentaSetOptionText(946), "Damage +25%");
    UserInfo::m_szUserLanguage = "Korean";
    EXPECT_EQ(PentagonData::GetPentaOptionText(946), "보스 공격력 +60%");
    EXPECT_EQ(PentagonData::GetPentaSetOptionText(946), "공격력 +25%");
}

TEST_F(PentagonDataTest, OptionTextsNameEachOption) {
    struct Case {
        int index;
        std::string english;
        std::string korean;
    };
    // The last digit chooses the option, 1 for damage up to 5 for skill damage here. 117 has no
    // such digit and 12 is too short to be an item, so both give an empty text in either language.
    const std::vector<Case> cases = {
        {111, "Damage +7%", "공격력 +7%"},
        {622, "Attack speed +8%", "공격속도 +8%"},
        {123, "Critical chance +6%", "치명타확률 +6%"},
        {334, "Critical damage +39%", "치명타공격력 +39%"},
        {415, "Skill damage +15%", "스킬 공격력 +15%"},
        {117, "", ""},
        {12, "", ""},
    };
    for (const Case& c : cases) {
        UserInfo::m_szUserLanguage = "English";
        EXPECT_EQ(PentagonData::GetPentaOptionText(c.index), c.english) << c.index;
        UserInfo::m_szUserLanguage = "Korean";
        EXPECT_EQ(PentagonData::GetPentaOptionText(c.index), c.korean) << c.index;
    }
}

TEST_F(PentagonDataTest, OnlyRealItemsHaveNamesAndPictures) {
    EXPECT_EQ(PentagonData::GetPentaName(123), "[3]");
    // Each refused number breaks one digit: 153 the tier, 523 the first digit, 150 and 117 the
    // slot.
    EXPECT_EQ(PentagonData::GetPentaName(153), "");
    EXPECT_EQ(PentagonData::GetPentaName(523), "");
    EXPECT_EQ(PentagonData::GetPentaSpriteName(111), "archer_11_01");
    EXPECT_EQ(PentagonData::GetPentaSpriteName(150), "");
    EXPECT_EQ(PentagonData::GetPentaSpriteName(117), "");

    Sprite* sprite = GameObject::Create("sprite")->AddComponent<Sprite>();
    // A marker name shows that a refused number leaves the sprite as it was instead of blanking
    // it.
    sprite->spriteName = "before";
    PentagonData::SetPentaTierImage(sprite, 153);
    PentagonData::SetPentaElementalType(sprite, 51);
    EXPECT_EQ(sprite->spriteName, "before");
    PentagonData::SetPentaElementalType(sprite, 25);  // a rune's kind digit works the same way
    EXPECT_EQ(sprite->spriteName, "elements02");
}

TEST_F(PentagonDataTest, EquipTextSplitsAtTheComma) {
    struct Case {
        std::string text;
        int part;
        int value;
    };
    // Part 0 is the item and part 1 the position. A missing or unreadable part gives 0, which
    // cannot be mistaken for a real position since those start at 1.
    const std::vector<Case> cases = {
        {"", 0, 0}, {"123,5", 0, 123}, {"123,5", 1, 5}, {"123,5", 2, 0}, {"abc,5", 0, 0}, {"123", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PentagonData::GetSplitPentaEquipData(c.text, c.part), c.value) << c.text << " " << c.part;
    }
}

TEST_F(PentagonDataTest, WritesGoThroughToTheRecordOnlyWhereAKeyExists) {
    PentagonData::SetPentagonValue(7, "123");
    PentagonData::SetPentagonEquipData(3, "123,7");
    EXPECT_EQ(PentagonData::GetPentagontemData(7), "123");
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_07"), "123");
    EXPECT_EQ(PentagonData::GetPentagontemEquipData(3), "123,7");
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_EQUIP_03"), "123,7");

    // A negative position ends up in entry 0 of the array, which has no stored key. The loop below
    // makes sure no real key was written in its place.
    PentagonData::SetPentagonValue(-3, "946");
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[0], "946");
    for (int n = 1; n <= 60; ++n) {
        if (n != 7) {
            EXPECT_EQ(PlayerPrefs::GetString(SlotKey(n)), "") << n;
        }
    }

    // Capture starts before the two calls so it sees their messages. 61 and 7 are one past the
    // last inventory position and the last equip slot; each is refused with one message.
    LogCapture log;
    PentagonData::SetPentagonValue(61, "111");
    PentagonData::SetPentagonEquipData(7, "111,1");
    EXPECT_EQ(PentagonData::GetPentagontemData(61), "");
    EXPECT_EQ(log.Count("No penta"), 2);
}

TEST_F(PentagonDataTest, NewItemsTakeTheLowestFreePosition) {
    EXPECT_EQ(UIPentagonManager::GetEmptyPentaInventory(), 1);
    for (int n = 1; n <= 4; ++n) PentagonData::SetPentagonValue(n, "111");
    EXPECT_EQ(UIPentagonManager::GetEmptyPentaInventory(), 5);
    EXPECT_EQ(PentagonData::AddPentagonItem(946), 5);
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_05"), "946");

    // Five positions are taken by now, and these 55 additions fill the remaining ones up to 60.
    for (int n = 6; n <= 60; ++n) PentagonData::AddPentagonItem(111);
    // 0 stands for a full inventory. It is also a valid array index, so a caller has to test for
    // it before using the result as a position.
    EXPECT_EQ(UIPentagonManager::GetEmptyPentaInventory(), 0);
    // A full inventory keeps its items and takes no new one.
    EXPECT_EQ(PentagonData::AddPentagonItem(222), 0);
    // Entry 0 must still be empty, which shows that the refused item was not written at the
    // returned 0.
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[0], "");
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[5], "946");
}

TEST_F(PentagonDataTest, DamagedStoredTextsReadAsEmptyAndLeaveTheRestAlone) {
    // Digits alone are not enough: "0123" has a leading zero, "150" names slot 0, "999" is no
    // item, and "123,5" is an equip text in an inventory key.
    const std::vector<std::string> badItems = {"abc", "12a",  "0123", " 123",  "-123",    "150",
                                               "999", "1234", "5",    "123,5", "\xff\xfe"};
    // These are tried under slot 3. "124,5" is well formed but its item fits slot 4; "123,0" and
    // "123,61" fall outside positions 1 to 60; "123,05" pads the position and "123,5,9" has a part
    // too many.
    const std::vector<std::string> badEquips = {"123",   "123,",   ",5",      "123,0", "123,61",
                                                "124,5", "123,05", "123,5,9", "abc",   "1 23,5"};
    for (const std::string& bad : badItems) {
        SCOPED_TRACE(bad);
        RecordFixture::TearDown();
        SetUp();
        PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
        // Good items on both sides of the damaged one show that loading goes on past it and drops
        // nothing else.
        PlayerPrefs::SetString("PENTAGON_SLOT_06", "946");
        PlayerPrefs::SetString("PENTAGON_SLOT_07", bad);
        PlayerPrefs::SetString("PENTAGON_SLOT_08", "111");
        // The capture must exist before MakeGlobal, because the message naming the damaged key is
        // logged during loading.
        LogCapture log;
        MakeGlobal();
        EXPECT_EQ(PentagonData::m_Pentagon_InvenData[6], "946");
        EXPECT_EQ(PentagonData::m_Pentagon_InvenData[7], "");
        EXPECT_EQ(PentagonData::m_Pentagon_InvenData[8], "111");
        EXPECT_TRUE(log.Contains("PENTAGON_SLOT_07"));
        EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_07"), bad);  // left for the record's owner
    }
    for (const std::string& bad : badEquips) {
        SCOPED_TRACE(bad);
        RecordFixture::TearDown();
        SetUp();
        PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
        // No item is stored at position 8, yet this text loads. Loading judges the text by itself;
        // whether the named position really holds the item is not settled at this step.
        PlayerPrefs::SetString("PENTAGON_EQUIP_01", "111,8");
        PlayerPrefs::SetString("PENTAGON_EQUIP_03", bad);
        LogCapture log;
        MakeGlobal();
        EXPECT_EQ(PentagonData::m_Pentagon_EquipData[1], "111,8");
        EXPECT_EQ(PentagonData::m_Pentagon_EquipData[3], "");
        EXPECT_TRUE(log.Contains("PENTAGON_EQUIP_03"));
    }
}

TEST_F(PentagonDataTest, InventoryEquipmentAndRunesComeBackAfterARestart) {
    MakeGlobal();
    PentagonData::AddPentagonItem(123);
    PentagonData::AddPentagonItem(946);
    PentagonData::SetPentagonEquipData(6, "946,2");
    UIRuneManager::SetRuneLevel(11, 3);
    UIRuneManager::SetRuneLevel(96, 2);
    UIRuneManager::SetRuneLevel(55, 4);  // names no rune: memory only

    // The objects and the static memory are dropped while PlayerPrefs stays. Without this the
    // checks below could pass on values still in memory.
    Engine::Reset();
    ForgetMemory();  // a new run of the game over the same record
    MakeGlobal();
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[1], "123");
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[2], "946");
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[3], "");
    EXPECT_EQ(PentagonData::m_Pentagon_EquipData[6], "946,2");
    EXPECT_EQ(UIRuneManager::GetRuneLevel(11), 3);
    EXPECT_EQ(UIRuneManager::GetRuneLevel(96), 2);
    // Level 4 for 55 was never stored, so after the restart it reads as 0.
    EXPECT_EQ(UIRuneManager::GetRuneLevel(55), 0);
}

TEST_F(PentagonDataTest, LobbyStartMarksPresentItemsSeenAndFillsTheOptionArrays) {
    PentagonData::SetPentagonValue(2, "111");
    PentagonData::SetPentagonValue(5, "946");
    PentagonData::SetPentagonEquipData(1, "111,2");
    // Creating the component runs the lobby start, so the items and the equip text have to be set
    // before it.
    GameObject::Create("PentagonData")->AddComponent<PentagonData>();
    EXPECT_EQ(UIPentagonManager::inventory_PentagonIndex[2], 111);
    EXPECT_EQ(UIPentagonManager::inventory_PentagonIndex[5], 946);
    // An empty position is remembered as 0, so an item that arrives there later differs from it
    // and can be told apart as new.
    EXPECT_EQ(UIPentagonManager::inventory_PentagonIndex[3], 0);
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[0], 7.0f);
}

TEST_F(PentagonDataTest, EquippedItemFeedsThePlayerAndNineTenthsTheOtherTypeOfTheComputerSide) {
    // Created while nothing is equipped, so the values checked below come from the explicit
    // SetEquipData calls.
    auto* data = GameObject::Create("PentagonData")->AddComponent<PentagonData>();
    PentagonData::SetPentagonValue(1, "111");
    PentagonData::SetPentagonValue(2, "633");
    PentagonData::SetPentagonValue(3, "141");
    PentagonData::SetPentagonEquipData(1, "111,1");
    data->SetEquipData();
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER[0], 7.0f);
    // 7 * 0.9 in float is 6.2999997 and not 6.3, and the comparison is exact.
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[0], 6.2999997f);
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD[0], 0.0f);
    EXPECT_EQ(UIPentagonManager::m_fPentaOptionValue_ARCHER_AI[0], 0.0f);

    // A tier-4 archer damage item: the player's grade-4 archer gets 28 + 1 percent, the computer
    // side's grade-4 wizard 25.2 percent; the other two are untouched.
    PentagonData::SetPentagonEquipData(1, "141,3");
    PentagonData::SetPentagonEquipData(3, "633,2");
    // Has to follow the changed equip texts, since it rebuilds the option arrays from them.
    data->SetEquipData();
    MyDeckAI* myArcher = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE);
    MyDeckAI* aiWizard = MakeUnit(MyDeckAI::AI, MyDeckAI::ICE);
    // 29 percent of 71 is 20.59 and 25.2 percent of 115 is 28.98; the fractions are dropped, which
    // leaves 20 and 28.
    EXPECT_EQ(DeckManager::GetDeckDamage(myArcher, 14), 71 + 20);
    EXPECT_EQ(DeckManager::GetDeckDamage(aiWizard, 64), 115 + 28);
    // The archer item does not reach the player's wizard. Its 116 is the base 115 with the
    // player's 1 percent, 116.15, cut to a whole number.
    EXPECT_EQ(DeckManager::GetDeckDamage(MakeUnit(MyDeckAI::ME, MyDeckAI::ICE), 64), 116);
    EXPECT_EQ(DeckManager::GetDeckDamage(MakeUnit(MyDeckAI::AI, MyDeckAI::ICE), 14), 71);
    // A wizard critical item: the player's wizards and the computer side's archers.
    EXPECT_EQ(DeckManager::GetDeckCriProb(64, MyDeckAI::ME), 14.0f);
    // The base chance is 5 and item 633 adds 9, so the player's wizard has 14. The computer side's
    // archer gets nine tenths of the 9, which makes 8.1 + 5 = 13.1.
    EXPECT_EQ(DeckManager::GetDeckCriProb(14, MyDeckAI::AI), 9.0f * 0.9f + 5.0f);
    EXPECT_EQ(DeckManager::GetDeckCriProb(14, MyDeckAI::ME), 5.0f);

    PentagonData::SetPentagonEquipData(1, "");
    PentagonData::SetPentagonEquipData(3, "");
    // Slots whose text is now empty must be set back to 0 in all four arrays, the computer side's
    // included; otherwise a removed item would go on counting in battle.
    data->SetEquipData();
    for (const float* options :
         {UIPentagonManager::m_fPentaOptionValue_ARCHER, UIPentagonManager::m_fPentaOptionValue_WIZARD,
          UIPentagonManager::m_fPentaOptionValue_ARCHER_AI,
          UIPentagonManager::m_fPentaOptionValue_WIZARD_AI}) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(options[i], 0.0f);
    }
}

}  // namespace
}  // namespace qm
