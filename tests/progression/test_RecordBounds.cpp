/*
 * Checks that damaged or extreme saved numbers are brought into range before the game uses them.
 * The plain tests ask RecordBounds directly for ranges, sums and waits. The fixture tests store a
 * bad value in PlayerPrefs, start the lobby on it, and then read the labels, buttons and saved
 * values that come out. The store has to come before StartLobby, so that the lobby meets the value
 * as an existing record.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/LobbyEvent.h"
#include "progression/RecordBounds.h"
#include "progression/RecordKeys.h"
#include "progression/UIRuneManager.h"
#include "progression/UIShopManager.h"
#include "support/LobbyFixture.h"

namespace qm {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(RecordBounds, EveryNumberKeyHasARangeThatHoldsItsDefault) {
    for (const RecordKeys::Entry& entry : RecordKeys::All()) {
        SCOPED_TRACE(entry.key);
        const auto range = RecordBounds::Of(entry.key);
        // A range must exist exactly for the Int entries. A key of another kind has to come back
        // empty, which is why the clamp below is guarded.
        EXPECT_EQ(range.has_value(), entry.kind == RecordKeys::Kind::Int);
        if (range) {
            EXPECT_EQ(range->Clamp(0), 0);
        }
    }
    EXPECT_EQ(RecordBounds::Of("RUNE_LEVEL_11")->highest, 5);
    EXPECT_EQ(RecordBounds::Of("RUNE_LEVEL_96")->highest, 2);
    EXPECT_EQ(RecordBounds::Of("PVP_REWARD")->highest, 17);
    EXPECT_FALSE(RecordBounds::Of("RUNE_LEVEL_55"));
    EXPECT_FALSE(RecordBounds::Of("FREE_KEY_TIME"));
}

TEST(RecordBounds, SumsStopAtTheEndsOfIntAndTimersAtTheirLongestWait) {
    EXPECT_EQ(RecordBounds::Add(kMax, 1), kMax);
    // The true sum lies 95 past the end of int. Plain int addition would overflow there, which is
    // undefined behaviour in C++.
    EXPECT_EQ(RecordBounds::Add(kMax - 5, 100), kMax);
    EXPECT_EQ(RecordBounds::Add(kMin, -55), kMin);
    EXPECT_EQ(RecordBounds::Add(1200, 35), 1235);
    EXPECT_EQ(RecordBounds::Add(30, -55), -25);

    EXPECT_EQ(RecordBounds::Wait(1e12f), 600.0f);
    EXPECT_EQ(RecordBounds::Wait(std::numeric_limits<float>::infinity()), 600.0f);
    // NaN fails every ordered comparison, so a simple upper and lower check could let it through.
    // It has to become 0, a timer that has run out.
    EXPECT_EQ(RecordBounds::Wait(std::nanf("")), 0.0f);
    EXPECT_EQ(RecordBounds::Wait(599.5f), 599.5f);
    EXPECT_EQ(RecordBounds::Wait(-0.02f), -0.02f) << "a timer saved the frame it dipped below 0";
}

// A record edited or damaged outside the game, met where the player meets it: in the lobby.
class EditedRecordTest : public test::LobbyFixture {
protected:
    // Searches under a named parent because rows share child names such as "Level". A missing
    // parent, child or Label gives null, so a test can assert on the result before reading its
    // text.
    static Label* LabelUnder(const std::string& parent, const std::string& name) {
        GameObject* under = Named(parent);
        GameObject* child = under != nullptr ? under->FindChild(name) : nullptr;
        return child != nullptr ? child->GetComponent<Label>() : nullptr;
    }
};

TEST_F(EditedRecordTest, ARuneAboveItsTopCountsAsItsTopOnTheScreenInTheBattleAndInTheRefund) {
    PlayerPrefs::SetInt("RUNE_LEVEL_11", 1000000);
    PlayerPrefs::SetInt("RUNE_LEVEL_16", 3);  // one past its top of 2
    PlayerPrefs::SetInt("RUNE_LEVEL_12", -7);
    PlayerPrefs::SetInt("MY_JEWEL", 50);
    StartLobby();
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[11], 20.0f) << "skill damage at level 5";
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[16], 10.0f);
    // A level of -7 counts as 0, so the rune adds nothing.
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[12], 0.0f);

    Tap("TabButton_04");
    ASSERT_NE(LabelUnder("Rune_11", "Level"), nullptr);
    EXPECT_EQ(LabelUnder("Rune_11", "Level")->text, "5/5");
    EXPECT_EQ(LabelUnder("Rune_16", "Level")->text, "2/2");
    EXPECT_EQ(LabelUnder("Rune_12", "Level")->text, "0/5");

    Tap("ResetButton");
    // The refund is worked out from the capped levels 5 and 2, not from the stored 1000000 and 3.
    // Rune 12 counts as level 0 and adds nothing to the 85.
    EXPECT_EQ(LabelUnder("RuneResetPopup", "ReturnAmount")->text, "85") << "24 for rune 11, 61 for rune 16";
    Tap("ResetRune");
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 85);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_LEVEL_11"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_LEVEL_16"), 0);
}

TEST_F(EditedRecordTest, FreeRewardTimersStayWithinTheirTenMinutes) {
    struct Case {
        float stored;
        const char* shown;
    };
    // Both oversized waits are cut to 600 seconds, shown as 10 min 00 sec. NaN becomes 0 and the
    // large negative value is already past its end, so both read as ready.
    for (Case c : {Case{1e12f, "10 min 00 sec remaining"},
                   Case{std::numeric_limits<float>::infinity(), "10 min 00 sec remaining"},
                   Case{std::nanf(""), "Ready to claim"}, Case{-1e30f, "Ready to claim"}}) {
        SCOPED_TRACE(c.stored);
        // Gives each stored value a fresh lobby. The framework has already run SetUp once and will
        // run TearDown after the body, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        PlayerPrefs::SetFloat("FREE_PENTA_TIME", c.stored);
        PlayerPrefs::SetFloat("FREE_KEY_TIME", c.stored);
        StartLobby();
        Tap("TabButton_01");
        EXPECT_EQ(LabelUnder("SHOP_ADS_PENTA", "Label_Time")->text, c.shown);
        EXPECT_EQ(LabelUnder("SHOP_ADS_PVPKEY", "Label_Time")->text, c.shown);
    }
}

TEST_F(EditedRecordTest, CountersStopAtTheTopInsteadOfWrapping) {
    // Both counters start at the last int, where a plain increment could not be represented.
    PlayerPrefs::SetInt("GAMEKEY_PVP", kMax);
    PlayerPrefs::SetInt("GAMERESULT_TEAM", kMax);
    StartLobby();
    Tap("GetReward_TEAM");
    EXPECT_EQ(PlayerPrefs::GetInt("GAMERESULT_TEAM"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("GAMEKEY_PVP"), kMax);
    Tap(Named("Popup_Reward")->FindChild("Button_Close"));
    Tap("GotoGameMode_PVP");
    EXPECT_EQ(Named("lbl_HaveGameKey_PVP")->GetComponent<Label>()->text, std::to_string(kMax) + " owned");
}

TEST_F(EditedRecordTest, RankPointsBelowZeroCountAsNoneAndPayNoReward) {
    PlayerPrefs::SetInt("MY_RANK_EXP", kMin);
    PlayerPrefs::SetInt("PVP_REWARD", 3);
    StartLobby();
    auto* event = Engine::FindObjectOfType<LobbyEvent>(true);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->lbl_GamePlayRewardGauge_PVP->text, "0/430");
    EXPECT_FALSE(event->g_RewardButton_PVP->activeSelf());
    // Calls the claim directly, past the hidden button. The method must refuse by itself, leaving
    // the jewels at 0 and the claim step at 3.
    event->GetReward_PVP();
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PVP_REWARD"), 3);
}

}  // namespace
}  // namespace qm
