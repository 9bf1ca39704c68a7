#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "platform/SqlitePrefs.h"
#include "progression/UIRuneManager.h"
#include "record/RecordTransfer.h"
#include "replay/BattleReplay.h"
#include "replay/ReplayCommand.h"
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
        options.tracePath = tracePath;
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
    void Give(const nlohmann::json& keys) {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        std::string error;
        ASSERT_TRUE(record::RecordTransfer::Import({{"keys", keys}}, record, error)) << error;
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
    std::string tracePath;  ///< when set, the session's battle events go there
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

// A battle at 3x is the battle at 1x: only a window's steps per shown frame change, so a script that
// sets the speed gives the same events as one that leaves it.
TEST_F(DriveScriptTest, ABattleAtThreeTimesSpeedGivesTheSameEventsAsAtOne) {
    test::TempFolder traces;
    auto battle = [&](const std::string& speedPresses, const std::string& name) {
        // Each from a fresh record, so that the first leaves the second nothing.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(entry.path());
        tracePath = (traces.path() / (name + ".jsonl")).string();
        Outcome run = Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 6\n" + speedPresses +
                            "press _uiDeckInfo/0\npress _uiDeckInfo/1\nwait 20\npress _uiDeckInfo/2\n"
                            "press GOLD_UPGRADE\nwait 40\n");
        EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
        std::ifstream file(tracePath);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // Three presses each, so both battles run the same frames: x2 x3 x1, and x2 x3 with a key.
    const std::string atOne =
        battle("press btn_Speed\npress btn_Speed\npress btn_Speed\nexpect btn_Speed/Label x1\n", "one");
    const std::string atThree = battle("key s\nkey s\nframes 1\nexpect btn_Speed/Label x3\n", "three");
    EXPECT_NE(atOne.find("\"ev\":\"summon\""), std::string::npos);
    EXPECT_NE(atOne.find("\"ev\":\"hit\""), std::string::npos);
    EXPECT_EQ(atOne, atThree);
    EXPECT_EQ(Record()["BATTLE_SPEED"], 3);
}

TEST_F(DriveScriptTest, TheSpaceKeyPausesABattleAndThePauseCoverResumesIt) {
    Outcome run = Drive(std::string(kToLobby) +
                        "press Button_TeamPlay\nwait 8\nkey space\ndump\nwait 30\npress btn_Resume\ndump\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    std::vector<nlohmann::json> dumps;
    for (const nlohmann::json& line : run.lines)
        if (line.contains("objects")) dumps.push_back(line);
    ASSERT_EQ(dumps.size(), 2u);
    auto shows = [](const nlohmann::json& dump, const std::string& name) {
        for (const nlohmann::json& object : dump["objects"])
            if (object["path"].get<std::string>().ends_with(name)) return true;
        return false;
    };
    EXPECT_TRUE(shows(dumps[0], "g_PausePanel/btn_Resume"));
    EXPECT_FALSE(shows(dumps[1], "g_PausePanel/btn_Resume"));
    // Thirty seconds of pause are no battle time: the session's clock stood still.
    EXPECT_LT(run.last()["seconds"].get<double>(), 9 + 4 + 8 + 1.0);
}

// The result screen says why the battle ended and how it went, from the battle's own events.
TEST_F(DriveScriptTest, TheResultTellsWhoGotThroughAndHowTheBattleWent) {
    Outcome run =
        Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 6\npress _uiDeckInfo/0\nwait 900\ndump\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    std::map<std::string, std::string> texts;
    for (const nlohmann::json& line : run.lines) {
        if (!line.contains("objects")) continue;
        for (const nlohmann::json& object : line["objects"])
            if (object.contains("text")) texts[object["path"].get<std::string>()] = object["text"];
    }
    const std::string report = "UI Root/UIGameResult/UIBattleReport/";
    ASSERT_TRUE(texts.contains(report + "lbl_Ending")) << "no result screen";
    EXPECT_TRUE(std::regex_match(
        texts[report + "lbl_Ending"],
        std::regex(R"((An enemy|A boss) \(#\d+\) got through your (lane|partner's lane) at stage \d+)")))
        << texts[report + "lbl_Ending"];
    EXPECT_TRUE(std::regex_match(texts[report + "lbl_Damage"],
                                 std::regex(R"(Damage: me [1-9][\d,]* · AI [1-9][\d,]*)")))
        << texts[report + "lbl_Damage"];
    EXPECT_TRUE(texts[report + "lbl_TopUnits"].starts_with("Top units: ")) << texts[report + "lbl_TopUnits"];
    EXPECT_TRUE(
        texts[report + "lbl_LuckSummons"].starts_with("Summons 1: each kind 0.1 expected, got 0 to 1"));
}

// The options' language switch steps device, Korean, English; the choice is kept for the next start,
// over what the device says.
TEST_F(DriveScriptTest, TheChosenLanguageRewritesTheTextsAndIsKeptForTheNextStart) {
    Outcome first = Drive(std::string(kToLobby) +
                          "press TabButton_05\nexpect OPTION_LANGUAGE/Label \"Language: Device\"\n"
                          "press OPTION_LANGUAGE\nexpect OPTION_LANGUAGE/Label \"언어: 한국어\"\ndump\n");
    ASSERT_EQ(first.exit, DriveSession::kOk) << first.last();
    EXPECT_EQ(Record()["LANGUAGE_CHOICE"], 1);
    bool titleKorean = false;
    for (const nlohmann::json& line : first.lines) {
        if (!line.contains("objects")) continue;
        for (const nlohmann::json& object : line["objects"])
            titleKorean = titleKorean || (object["path"].get<std::string>().ends_with("/Title") &&
                                          object.value("text", "") == "옵션");
    }
    EXPECT_TRUE(titleKorean) << "the shown option title stayed English";

    Outcome second = Drive(std::string(kToLobby) +
                           "press TabButton_05\nexpect OPTION_LANGUAGE/Label \"언어: 한국어\"\n"
                           "press OPTION_LANGUAGE\nexpect OPTION_LANGUAGE/Label \"Language: English\"\n"
                           "press OPTION_LANGUAGE\nexpect OPTION_LANGUAGE/Label \"Language: Device\"\n");
    ASSERT_EQ(second.exit, DriveSession::kOk) << second.last();
    EXPECT_EQ(Record()["LANGUAGE_CHOICE"], 0);
}

// Every battle of a session is kept as its start and its inputs; played again headless, it gives the
// very events the session saw: summons, a drag, upgrades, a pause by key and by button, the result.
TEST_F(DriveScriptTest, AKeptBattlePlayedAgainGivesTheSameEvents) {
    test::TempFolder traces;
    tracePath = (traces.path() / "session.jsonl").string();
    Outcome run = Drive(std::string(kToLobby) + R"(press Button_TeamPlay
wait 6
press g_Hint
press _uiDeckInfo/0
press _uiDeckInfo/1
press _uiDeckInfo/2
wait 5
press _uiDeckInfo/0
drag DeckPositions/DeckPosition01 DeckPositions/DeckPosition02
press GOLD_UPGRADE
key space
wait 3
key space
press btn_Pause
press btn_Resume
wait 600
press GotoLobby
wait 5
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    const std::filesystem::path kept = folder.path() / "replays" / "battle-000001.json";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream file(kept);
    replay::BattleReplay battle;
    std::string error;
    ASSERT_TRUE(replay::BattleReplay::FromJson(nlohmann::json::parse(file), battle, error)) << error;
    EXPECT_EQ(battle.scene, "Game_Team");

    const std::string again = (traces.path() / "again.jsonl").string();
    ASSERT_EQ(replay::ReplayCommand::RunHeadless(battle, again), 0);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string session = read(tracePath);
    EXPECT_NE(session.find("\"ev\":\"merge\""), std::string::npos);
    EXPECT_NE(session.find("\"ev\":\"result\""), std::string::npos);
    EXPECT_EQ(read(again), session);
}

TEST_F(DriveScriptTest, TheLastTwentyBattlesAreKept) {
    for (int i = 0; i < 21; ++i)
        ASSERT_EQ(Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 4\n").exit, DriveSession::kOk);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "replays"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "battle-000002.json");
    EXPECT_EQ(names.back(), "battle-000021.json");
}

TEST(ReplayFileTest, ADamagedFileIsRefusedWithItsReason) {
    replay::BattleReplay good;
    good.scene = "Game_Team";
    good.frames = 10;
    good.inputs.push_back({3, "down", 1.0f, 2.0f, ""});
    const nlohmann::json base = nlohmann::json::parse(good.ToJson().dump());
    replay::BattleReplay out;
    std::string error;
    ASSERT_TRUE(replay::BattleReplay::FromJson(base, out, error)) << error;
    EXPECT_EQ(out.inputs.at(0).x, 1.0f);

    struct Case {
        const char* what;
        nlohmann::json document;
    };
    std::vector<Case> cases;
    auto with = [&](const char* what, auto change) {
        nlohmann::json d = base;
        change(d);
        cases.push_back({what, d});
    };
    with("another version", [](nlohmann::json& d) { d["quellmark_replay"] = 2; });
    with("no battle scene", [](nlohmann::json& d) { d["scene"] = "Lobby"; });
    with("a short table", [](nlohmann::json& d) { d["options"]["rune"].erase(0); });
    with("an unknown input", [](nlohmann::json& d) { d["inputs"][0]["kind"] = "shake"; });
    with("an input past the end", [](nlohmann::json& d) { d["inputs"][0]["f"] = 11; });
    with("an input before the start", [](nlohmann::json& d) { d["inputs"][0]["f"] = 0; });
    with("a missing seed", [](nlohmann::json& d) { d.erase("random"); });
    with("a seed that is no number", [](nlohmann::json& d) { d["random"][0] = "x"; });
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(replay::BattleReplay::FromJson(c.document, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace qm::drive
