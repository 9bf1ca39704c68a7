#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "platform/SqlitePrefs.h"
#include "progression/UIRuneManager.h"
#include "record/RecordTransfer.h"
#include "support/TempFolder.h"

namespace qm::drive {
namespace {

// Whole sessions of the game from the title scene, over a record in a temporary data folder.
class DriveScriptTest : public ::testing::Test {
protected:
    struct Outcome {
        int exit = -1;
        std::vector<nlohmann::json> lines;
        const nlohmann::json& last() const { return lines.back(); }
    };

    Outcome Drive(const std::string& script) {
        DriveOptions options;
        options.dataDir = folder.path().string();
        std::istringstream in(script);
        std::ostringstream out;
        Outcome outcome;
        outcome.exit = DriveSession::Run(options, in, out);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            outcome.lines.push_back(nlohmann::json::parse(line));
        return outcome;
    }

    nlohmann::json Record() {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        return record::RecordTransfer::Export(record)["keys"];
    }
    // Adds whole numbers to the record, the rest of it as it is.
    void Give(const nlohmann::json& keys) {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        for (const auto& [key, value] : keys.items()) record.Set(key, value.get<int>());
    }

    static bool Shows(const Outcome& outcome, const std::string& path) {
        for (const nlohmann::json& line : outcome.lines) {
            if (!line.contains("objects")) continue;
            for (const nlohmann::json& object : line["objects"]) {
                const std::string& at = object["path"].get_ref<const std::string&>();
                if (at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0)
                    return true;
            }
        }
        return false;
    }

    test::TempFolder folder;
};

constexpr const char* kToLobby = R"(
wait 9
press g_GameStartButton
wait 4
)";

TEST_F(DriveScriptTest, AFreshStartReachesTheLobbyWhetherTheSignInAnswersOrNot) {
    for (const char* signIn : {"ok", "never"}) {
        SCOPED_TRACE(signIn);
        Outcome run =
            Drive(std::string("# a first launch\n\nsignin ") + signIn + kToLobby + "expect lbl_myPearl 0\n");
        ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
        EXPECT_EQ(run.last()["scene"], "Lobby");
        EXPECT_EQ(Record()["NEW_PLAYER_01"], 1);
    }
}

TEST_F(DriveScriptTest, ErrorsNameTheScriptLine) {
    struct Case {
        const char* script;
        int line;
        const char* says;
    };
    for (Case c : {Case{"wait 1\nfly away\n", 2, "unknown command 'fly'"},
                   Case{"# title\npress NoSuchButton\n", 2, "no active object 'NoSuchButton'"},
                   Case{"wait soon\n", 1, "wait takes"},
                   Case{"wait 1\nexpect lbl_LoadData Hello\n", 2, "no active object"},
                   Case{"signin maybe\n", 1, "signin takes"}}) {
        SCOPED_TRACE(c.script);
        Outcome run = Drive(c.script);
        EXPECT_EQ(run.exit, DriveSession::kFailed);
        EXPECT_EQ(run.last()["line"], c.line);
        EXPECT_NE(run.last()["error"].get<std::string>().find(c.says), std::string::npos) << run.last();
    }
}

TEST_F(DriveScriptTest, AFailedExpectationEndsTheRunWithItsReason) {
    Outcome run = Drive(std::string(kToLobby) + "expect lbl_myPearl 999\nwait 1\n");
    EXPECT_EQ(run.exit, DriveSession::kFailed);
    EXPECT_EQ(run.last()["line"], 5);
    EXPECT_EQ(run.last()["error"], "'lbl_myPearl' shows \"0\", expected \"999\"");
}

TEST_F(DriveScriptTest, ACooperativeBattleCountsItsExperienceAndReward) {
    Outcome run = Drive(std::string(kToLobby) + R"(
press Button_TeamPlay
wait 4
wait 600
dump
press GotoLobby
wait 4
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_TRUE(Shows(run, "lbl_GetExp"));
    EXPECT_EQ(run.last()["scene"], "Lobby");
    nlohmann::json record = Record();
    EXPECT_GT(record["PLAYER_EXP"].get<int>(), 0);
    EXPECT_EQ(record["GAMERESULT_TEAM"], 1);
}

TEST_F(DriveScriptTest, ADuelIsEnteredWithAKeyBoughtInTheShop) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_JEWEL", 100}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_BUY_PVPKEY
press Popup_Reward/Button_Close
wait 1
press TabButton_03
press GotoGameMode_PVP
expect lbl_HaveGameKey_PVP 1 owned
press Button_PvpPlay
expect lbl_HaveGameKey_PVP 0 owned
wait 4
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(run.last()["scene"], "Game_Pvp");
    nlohmann::json record = Record();
    EXPECT_EQ(record["MY_JEWEL"], 45);
    EXPECT_EQ(record["GAMEKEY_PVP"], 0);
}

TEST_F(DriveScriptTest, TheMusicSwitchHoldsAcrossARestart) {
    Outcome first = Drive(std::string(kToLobby) + "press TabButton_05\npress BGM\n");
    ASSERT_EQ(first.exit, DriveSession::kOk) << first.last();
    EXPECT_EQ(Record()["BGM_CHK"], 1);

    Outcome second = Drive(std::string(kToLobby) + "press TabButton_05\ndump\n");
    ASSERT_EQ(second.exit, DriveSession::kOk) << second.last();
    EXPECT_TRUE(Shows(second, "g_BGM_OFF"));
    EXPECT_FALSE(Shows(second, "g_BGM_ON"));
}

TEST_F(DriveScriptTest, ABoughtBoxOpensIntoTheInventory) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_JEWEL", 200}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_BUY_PENTA
wait 1
press BoxReward11/Box
wait 3
press HideResultBox
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    nlohmann::json record = Record();
    EXPECT_EQ(record["MY_JEWEL"], 80) << "a penta box costs 120 gems";
    ASSERT_TRUE(record.contains("PENTAGON_SLOT_01"));
    EXPECT_FALSE(record["PENTAGON_SLOT_01"].get<std::string>().empty());
}

TEST_F(DriveScriptTest, AnUpgradedRuneReachesTheBattleFromTheNextLobbyOn) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_RUNESTONE", 50}});
    UIRuneManager::m_fRuneOptionValue[11] = 0.0f;
    Outcome upgraded = Drive(std::string(kToLobby) + R"(
press TabButton_04
press Rune_11
press SetUpgrade
wait 1
press TabButton_03
press Button_TeamPlay
wait 4
)");
    ASSERT_EQ(upgraded.exit, DriveSession::kOk) << upgraded.last();
    EXPECT_EQ(upgraded.last()["scene"], "Game_Team");
    nlohmann::json record = Record();
    EXPECT_EQ(record["RUNE_LEVEL_11"], 1);
    EXPECT_EQ(record["MY_RUNESTONE"], 45) << "the first level of a rune costs 5 stones";
    // The battle tables are made when the lobby starts, so the battle right after the upgrade
    // still has the old values.
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[11], 0.0f);

    Outcome next = Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 4\n");
    ASSERT_EQ(next.exit, DriveSession::kOk) << next.last();
    EXPECT_EQ(next.last()["scene"], "Game_Team");
    // The archer ice units of this battle read their skill bonus from here.
    EXPECT_GT(UIRuneManager::m_fRuneOptionValue[11], 0.0f);
    UIRuneManager::m_fRuneOptionValue[11] = 0.0f;
}

}  // namespace
}  // namespace qm::drive
