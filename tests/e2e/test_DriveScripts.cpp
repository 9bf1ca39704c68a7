#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveCommand.h"
#include "drive/DriveSession.h"
#include "platform/DataFolder.h"
#include "platform/Debug.h"
#include "platform/SqlitePrefs.h"
#include "progression/UIRuneManager.h"
#include "record/RecordTransfer.h"
#include "replay/ReplayCommand.h"
#include "session/BattleReplay.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

namespace qm::drive {
namespace {

using K = session::BattleReplay::Input::Kind;

// Whole sessions of the game from the title scene, over a record in a temporary data folder.
class DriveScriptTest : public ::testing::Test {
protected:
    // What one session left: its exit code and its output lines in order. Most checks read last(),
    // which holds the end line or the error; it calls back() on the vector, so it needs at least
    // one line.
    struct Outcome {
        int exit = -1;
        std::vector<nlohmann::json> lines;
        const nlohmann::json& last() const { return lines.back(); }
    };

    // Runs one session in this process over the test's folder. The record carries over to the next
    // call, and so do the program's static variables, which some tests have to reset. Output that
    // is not JSON makes parse throw, which fails the test.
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
    // Adds whole numbers and texts to the record, the rest of it as it is.
    void Give(const nlohmann::json& keys) {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        for (const auto& [key, value] : keys.items()) {
            if (value.is_string()) {
                record.Set(key, value.get<std::string>());
            } else {
                record.Set(key, value.get<int>());
            }
        }
    }

    // The text of the label at the end of `path` in the last dump that shows it; empty if none does.
    static std::string TextOf(const Outcome& outcome, const std::string& path) {
        std::string text;
        for (const nlohmann::json& line : outcome.lines) {
            if (!line.contains("objects")) continue;
            for (const nlohmann::json& object : line["objects"]) {
                const std::string& at = object["path"].get_ref<const std::string&>();
                // A later match replaces an earlier one, so the last dump that shows the label
                // wins.
                if (at.ends_with(path) && object.contains("text")) text = object["text"];
            }
        }
        return text;
    }

    // Looks through all dumps of the session, so an object that was shown early and closed later
    // still counts; ShownAtLastDump answers for the end. The path is compared as plain text from
    // its end, so "Popup_Quit" would also match a name that merely ends that way.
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

    // The objects shown at the session's last `dump` whose path ends with `path`.
    static int ShownAtLastDump(const Outcome& outcome, const std::string& path) {
        // Goes backwards and returns at the first line with objects, so older dumps have no say
        // even when the last one shows no match.
        for (auto line = outcome.lines.rbegin(); line != outcome.lines.rend(); ++line) {
            if (!line->contains("objects")) continue;
            int shown = 0;
            for (const nlohmann::json& object : (*line)["objects"]) {
                const std::string& at = object["path"].get_ref<const std::string&>();
                shown +=
                    at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0;
            }
            return shown;
        }
        // A session without a dump gives -1 and not 0, so a check that something is hidden fails
        // when nothing was looked at.
        return -1;
    }
    // Each `dump` of the session, in order.
    static std::vector<nlohmann::json> Dumps(const Outcome& outcome) {
        std::vector<nlohmann::json> dumps;
        for (const nlohmann::json& line : outcome.lines)
            if (line.contains("objects")) dumps.push_back(line);
        return dumps;
    }
    // Whether one dump shows an object whose path ends with `path`.
    static bool DumpShows(const nlohmann::json& dump, const std::string& path) {
        for (const nlohmann::json& object : dump["objects"])
            if (object["path"].get<std::string>().ends_with(path)) return true;
        return false;
    }
    // Presses that a finger would not have made: something else lay over the object.
    static std::vector<nlohmann::json> CoveredPresses(const Outcome& outcome) {
        std::vector<nlohmann::json> covered;
        // Lines without the "reached" mark are passed over; a session that pressed nothing gives
        // an empty list.
        for (const nlohmann::json& line : outcome.lines)
            if (line.contains("reached") && !line["reached"].get<bool>()) covered.push_back(line);
        return covered;
    }

    // The tunes heard at each `dump`: every shown speaker playing a piece of music above silence.
    static std::vector<std::string> TunesHeard(const Outcome& outcome) {
        // Entries read like "Lobby: bgm_lobby", one for each playing speaker in each dump, in
        // order. Two dumps during the same tune would list it twice.
        std::vector<std::string> heard;
        for (const nlohmann::json& line : outcome.lines) {
            if (!line.contains("objects")) continue;
            for (const nlohmann::json& object : line["objects"]) {
                if (!object.contains("sound")) continue;
                const std::string clip = object["sound"]["clip"];
                // A search backwards from position 0 can match only at the start, so this tests
                // for the prefix "bgm_" and leaves other sounds out.
                if (clip.rfind("bgm_", 0) == 0 && object["sound"]["volume"].get<float>() > 0.0f)
                    heard.push_back(line["scene"].get<std::string>() + ": " + clip);
            }
        }
        return heard;
    }

    // The test framework makes a new fixture for each test, so each test starts from an empty
    // folder.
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
        // The comment and the empty line at the top have to be skipped by the reader, and the line
        // break that opens kToLobby ends the signin command.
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
    for (Case c :
         {Case{"wait 1\nfly away\n", 2, "unknown command 'fly'"},
          Case{"# title\npress NoSuchButton\n", 2, "no active object 'NoSuchButton'"},
          Case{"wait soon\n", 1, "wait takes"},
          Case{"wait 1\nexpect lbl_LoadData Hello\n", 2, "no active object"},
          Case{"signin maybe\n", 1, "signin takes"}, Case{"purchase ok GPA.1 GPA.2\n", 1, "purchase takes"},
          Case{"purchase again\n", 1, "nothing was bought yet"}}) {
        SCOPED_TRACE(c.script);
        Outcome run = Drive(c.script);
        EXPECT_EQ(run.exit, DriveSession::kFailed);
        EXPECT_EQ(run.last()["line"], c.line);
        EXPECT_NE(run.last()["error"].get<std::string>().find(c.says), std::string::npos) << run.last();
    }
}

// The script is read and checked whole before its first command: a fault on a late line leaves the
// game unstarted and the record untouched.
TEST_F(DriveScriptTest, AFaultAnywhereInTheScriptRunsNothing) {
    struct Case {
        const char* fault;
        const char* says;
    };
    // Apart from the misspelt command, each case breaks one rule for arguments: a unit after a
    // number, a fraction where whole frames are wanted, a word that is no choice, a path in a
    // picture's name, an argument too many.
    for (Case c : {Case{"wiat 3", "unknown command 'wiat'"}, Case{"wait 3s", "wait takes"},
                   Case{"frames 1.5", "frames takes"}, Case{"video maybe", "video takes"},
                   Case{"screenshot ../up", "screenshot takes"}, Case{"back now", "'back' takes 0"}}) {
        SCOPED_TRACE(c.fault);
        Outcome run = Drive(std::string(kToLobby) + "press TabButton_01\n" + c.fault + "\nwait 1\n");
        EXPECT_EQ(run.exit, DriveSession::kFailed);
        ASSERT_EQ(run.lines.size(), 1u) << "nothing ran before the fault was found";
        EXPECT_EQ(run.last()["line"], 6);
        EXPECT_NE(run.last()["error"].get<std::string>().find(c.says), std::string::npos) << run.last();
        EXPECT_TRUE(Record().empty()) << "the game never started";
    }
}

TEST_F(DriveScriptTest, AScriptMayStartWithAByteOrderMarkAndUseCrLfLines) {
    // The mark's three bytes stand right before the '#', so a reader that kept them would see an
    // unknown command. A carriage return left at a line's end would likewise become part of the
    // button's name.
    Outcome run =
        Drive("\xEF\xBB\xBF# saved by an editor\r\nwait 9\r\npress g_GameStartButton\r\nwait 4\r\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(run.last()["scene"], "Lobby");
}

TEST_F(DriveScriptTest, ALongNameIsCutInItsError) {
    const std::string name(5000, 'N');
    // The same 5000 letters are tried as an object, as a command and as a number, since each place
    // has a message of its own.
    for (const std::string& script : {"press " + name + "\n", name + "\n", "wait " + name + "\n"}) {
        Outcome run = Drive(script);
        EXPECT_EQ(run.exit, DriveSession::kFailed);
        const std::string error = run.last()["error"];
        // The bound holds for the whole message, so just a short start of the name can be quoted,
        // followed by dots and the full length.
        EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
        EXPECT_NE(error.find("NNN...' (5000 bytes)"), std::string::npos) << error.substr(0, 200);
    }
}

// The game's own quit (the quit popup's confirm in the lobby, the title's exit) ends the session
// there, and its end line says so; what the script holds after it is not run.
TEST_F(DriveScriptTest, AQuitEndsTheSessionAndItsEndLineSaysSo) {
    struct Case {
        const char* where;
        std::string quits;
        const char* scene;
    };
    // The back key opens the popup of the scene it is pressed in, g_GameExitPopup on the title and
    // Popup_Quit in the lobby, so each case confirms a different one.
    for (const Case& c :
         {Case{"title", "wait 2\nback\npress g_GameExitPopup/GAME_EXIT\n", "Intro"},
          Case{"lobby", std::string(kToLobby) + "back\npress Popup_Quit/Button_OK\n", "Lobby"}}) {
        SCOPED_TRACE(c.where);
        // Both added commands would give themselves away: the press on a missing button would end
        // the run with an error, and the wait would push the clock past the limit checked below.
        Outcome run = Drive(c.quits + "press NoSuchButton\nwait 100\n");
        ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
        EXPECT_EQ(run.last()["end"], true);
        EXPECT_EQ(run.last()["quit"], true);
        EXPECT_EQ(run.last()["scene"], c.scene);
        EXPECT_LT(run.last()["seconds"].get<double>(), 20.0) << "the last wait was not run";
    }
    // The counterpart without a quit: the key has to be absent from the end line, not merely
    // false.
    Outcome played = Drive(kToLobby);
    ASSERT_EQ(played.exit, DriveSession::kOk) << played.last();
    EXPECT_FALSE(played.last().contains("quit")) << "a script that runs out ends without a quit";
}

TEST_F(DriveScriptTest, AFailedExpectationEndsTheRunWithItsReason) {
    Outcome run = Drive(std::string(kToLobby) + "expect lbl_myPearl 999\nwait 1\n");
    EXPECT_EQ(run.exit, DriveSession::kFailed);
    EXPECT_EQ(run.last()["line"], 5);
    EXPECT_EQ(run.last()["error"], "'lbl_myPearl' shows \"0\", expected \"999\"");
}

TEST_F(DriveScriptTest, ACooperativeBattleCountsItsExperienceAndReward) {
    // The player summons nothing, so the battle is lost during the long wait and the dump shows
    // the result screen. The experience and the result are read from the record after the return
    // to the lobby.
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

// The objects that live for the whole run are made once, so a warning that one was made again
// means something.
TEST_F(DriveScriptTest, SceneChangesMakeNoSecondCopyOfTheRunsObjects) {
    // Listens from before the session starts. The route enters the battle scene twice with a lobby
    // in between, so an object meant to live for the whole run but made by a scene would be made
    // again and warn.
    LogCapture log;
    Outcome run = Drive(std::string(kToLobby) + R"(
press Button_TeamPlay
wait 600
press GotoLobby
wait 4
press Button_TeamPlay
wait 4
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(run.last()["scene"], "Game_Team");
    EXPECT_EQ(log.Count("A singleton already exists! Destroying new one."), 0);
}

TEST_F(DriveScriptTest, ADuelIsEnteredWithAKeyBoughtInTheShop) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_JEWEL", 100}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_BUY_PVPKEY
press Popup_TypeB/Button_Confirm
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
    // The flag stands for silence: 1 means that the music is off, so one press of the switch in a
    // new record stores 1.
    EXPECT_EQ(Record()["BGM_CHK"], 1);

    Outcome second = Drive(std::string(kToLobby) + "press TabButton_05\ndump\n");
    ASSERT_EQ(second.exit, DriveSession::kOk) << second.last();
    EXPECT_TRUE(Shows(second, "g_BGM_OFF"));
    EXPECT_FALSE(Shows(second, "g_BGM_ON"));
}

TEST_F(DriveScriptTest, MusicSwitchedOffIsSilentFromTheFirstTuneOn) {
    // The same script runs with the music on and then off. The run with music is needed, because
    // an empty list alone could also mean that the dumps missed the speakers.
    const std::string script = std::string(kToLobby) + "dump\npress Button_TeamPlay\nwait 4\ndump\n";
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Outcome on = Drive(script);
    ASSERT_EQ(on.exit, DriveSession::kOk) << on.last();
    EXPECT_EQ(TunesHeard(on), (std::vector<std::string>{"Lobby: bgm_lobby", "Game_Team: bgm_gameplay"}));

    Give({{"BGM_CHK", 1}});
    Outcome off = Drive(script);
    ASSERT_EQ(off.exit, DriveSession::kOk) << off.last();
    EXPECT_EQ(TunesHeard(off), std::vector<std::string>{});
}

TEST_F(DriveScriptTest, AFreeOfferThatIsDueSaysSo) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    // A stored time of 0 makes the free offer due at once, so its label shows the claim text.
    Give({{"FREE_PENTA_TIME", 0.0}});
    Outcome run = Drive(std::string(kToLobby) +
                        "press TabButton_01\nexpect SHOP_ADS_PENTA/Label_Time Ready to claim\n");
    EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
}

// From the watched video to the grant, the offer says that its reward is coming; the other offer
// keeps its own line.
TEST_F(DriveScriptTest, AFreeOfferSaysItsRewardIsOnItsWay) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"FREE_PENTA_TIME", 0.0}, {"FREE_KEY_TIME", 0.0}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_ADS_PENTA
wait 0.2
expect SHOP_ADS_PENTA/Label_Time A reward is on its way
expect SHOP_ADS_PVPKEY/Label_Time Ready to claim
wait 1
press BoxReward01/Box
wait 3
press HideResultBox
expect SHOP_ADS_PENTA/Label_Time 09 min 56 sec remaining
)");
    EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
}

TEST_F(DriveScriptTest, ABoughtBoxOpensIntoTheInventory) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_JEWEL", 200}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_BUY_PENTA
press Popup_TypeB/Button_Confirm
wait 1
press BoxReward11/Box
wait 3
dump
press HideResultBox
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    // The opened box says which item it gave, and what it does.
    EXPECT_TRUE(std::regex_match(TextOf(run, "OpenCard/lbl_ItemName"),
                                 std::regex(R"((Ice|Poison|Fire|Light) (archer|wizard) \[[1-6]\])")))
        << TextOf(run, "OpenCard/lbl_ItemName");
    EXPECT_TRUE(std::regex_match(TextOf(run, "OpenCard/lbl_ItemValues"), std::regex(R"(.*\d.*\n.*\d.*)")))
        << TextOf(run, "OpenCard/lbl_ItemValues");
    nlohmann::json record = Record();
    EXPECT_EQ(record["MY_JEWEL"], 80) << "a penta box costs 120 gems";
    ASSERT_TRUE(record.contains("PENTAGON_SLOT_01"));
    EXPECT_FALSE(record["PENTAGON_SLOT_01"].get<std::string>().empty());
}

// A store that delivers one order twice (a retried callback, a restore, in this session or the
// next) credits its gems once; another order of the same pack is credited again.
TEST_F(DriveScriptTest, AStoreOrderIsCreditedOnceHoweverOftenItIsDelivered) {
    // One whole purchase of the second gem pack, with its confirmation and a second for the
    // store's answer. Which order number that answer carries is set by the last "purchase ok"
    // before it.
    const std::string buy = "press SHOP_BUY_JEWEL02\npress Popup_TypeA/Button_Confirm\nwait 1\n";
    // Order GPA.1 arrives three times here: with the first purchase, by "purchase again", and with
    // a second purchase that the store answers with the same number. The balance shows a single
    // credit of 1,320.
    Outcome first = Drive(std::string("purchase ok GPA.1") + kToLobby + "press TabButton_01\n" + buy +
                          "purchase again\nwait 1\n" + buy + "expect lbl_myPearl 1,320\n");
    ASSERT_EQ(first.exit, DriveSession::kOk) << first.last();

    // A new session gets GPA.1 once more and the balance stays at 1,320, so credited orders have
    // to be remembered beyond the session. GPA.2 buys the same pack under a new number and adds to
    // it: 1,320 + 1,320 = 2,640.
    Outcome next =
        Drive(std::string("purchase ok GPA.1") + kToLobby + "press TabButton_01\n" + buy +
              "expect lbl_myPearl 1,320\npurchase ok GPA.2\n" + buy + "expect lbl_myPearl 2,640\n");
    ASSERT_EQ(next.exit, DriveSession::kOk) << next.last();
    EXPECT_EQ(Record()["MY_JEWEL"], 2640);
}

// A box paid for and never opened (the back key and quit, a closed window, a kill) waits for the
// player at the next start, once.
class UnopenedBoxTest : public DriveScriptTest {
protected:
    // Plays four sessions over one record: one to make it, one that takes the box and ends with it
    // closed, one that opens it, and one that must find nothing left. `take` holds the script
    // lines that get the box in the shop, `box` names its object, and `gemsLeft` is the balance
    // expected once it has been opened.
    void PayAndQuitThenRestartTwice(const nlohmann::json& given, const std::string& take,
                                    const std::string& box, int gemsLeft) {
        ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
        Give(given);
        Outcome paid = Drive(std::string(kToLobby) + "press TabButton_01\n" + take + "dump\n");
        ASSERT_EQ(paid.exit, DriveSession::kOk) << paid.last();
        ASSERT_TRUE(Shows(paid, box + "/Box"));
        // The item goes into the inventory when the box is opened, so a session that ends before
        // that leaves the slot unset.
        EXPECT_FALSE(Record().contains("PENTAGON_SLOT_01"));

        // The dump comes before the press, so the check that follows shows the box waiting in the
        // lobby without a visit to the shop.
        Outcome next =
            Drive(std::string(kToLobby) + "dump\npress " + box + "/Box\nwait 3\npress HideResultBox\n");
        ASSERT_EQ(next.exit, DriveSession::kOk) << next.last();
        EXPECT_TRUE(Shows(next, box + "/Box")) << "offered at the start";
        nlohmann::json record = Record();
        ASSERT_TRUE(record.contains("PENTAGON_SLOT_01"));
        EXPECT_FALSE(record["PENTAGON_SLOT_01"].get<std::string>().empty());
        EXPECT_EQ(record["MY_JEWEL"], gemsLeft) << "paid once";

        Outcome after = Drive(std::string(kToLobby) + "dump\n");
        ASSERT_EQ(after.exit, DriveSession::kOk) << after.last();
        EXPECT_FALSE(Shows(after, box + "/Box")) << "opened once, gone for good";
        // A box opened a second time would fill the next slot. value() gives an empty text when
        // the key is missing, so a slot that is unset and one that is empty both pass.
        EXPECT_EQ(Record().value("PENTAGON_SLOT_02", ""), "");
    }
};

TEST_F(UnopenedBoxTest, ABoughtBox) {
    PayAndQuitThenRestartTwice({{"MY_JEWEL", 200}},
                               "press SHOP_BUY_PENTA\npress Popup_TypeB/Button_Confirm\nwait 1\n",
                               "BoxReward11", 80);
}

TEST_F(UnopenedBoxTest, AFreeBoxWhoseVideoWasWatched) {
    // The video takes the place of a price, so the balance stays at the 0 of a new record.
    PayAndQuitThenRestartTwice({{"FREE_PENTA_TIME", 0.0}}, "press SHOP_ADS_PENTA\nwait 2\n", "BoxReward01",
                               0);
}

// Owed boxes never lock the lobby: a box that cannot open for lack of room waits, still owed, while
// the lobby and the penta tab stay usable, and comes back once when a position is free.
class OwedBoxTest : public DriveScriptTest {
protected:
    // Positions 1 to `filled` hold items: a tier 1 item at 1, the rest tier 2, so neither a bought
    // box (tiers 2 to 4) nor the one pressed below is mistaken for another.
    static nlohmann::json Inventory(int filled) {
        nlohmann::json keys = nlohmann::json::object();
        for (int n = 1; n <= filled; ++n) {
            char key[32];
            std::snprintf(key, sizeof key, "PENTAGON_SLOT_%02d", n);
            keys[key] = n == 1 ? "111" : "121";
        }
        return keys;
    }
    int Items() {
        const nlohmann::json record = Record();
        int items = 0;
        for (const auto& [key, value] : record.items())
            items += key.starts_with("PENTAGON_SLOT_") && !value.get<std::string>().empty();
        return items;
    }
    int Owed() {
        const nlohmann::json record = Record();
        return record.value("PENTA_BOX_OWED_01", 0) + record.value("PENTA_BOX_OWED_11", 0);
    }
};

// One free position, a free box's video watched, and a box bought while its reward is on its way:
// the purchase waits for the reward, so the reward's box opens into the last position and no box is
// left that cannot open.
TEST_F(OwedBoxTest, APurchaseWhileAVideosRewardIsOnItsWayIsRefused) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give(Inventory(59));
    Give({{"MY_JEWEL", 200}, {"FREE_PENTA_TIME", 0}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_ADS_PENTA
press SHOP_BUY_PENTA
expect Toast/Label_Msg A reward is on its way
wait 2
press BoxReward01/Box
wait 3
press HideResultBox
press SHOP_BUY_PENTA
expect Toast/Label_Msg Insufficient Saving slot
press TabButton_02
dump
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(CoveredPresses(run), std::vector<nlohmann::json>{});
    EXPECT_EQ(ShownAtLastDump(run, "ShopBoxWindow"), 0);
    EXPECT_EQ(Record()["MY_JEWEL"], 200) << "the refused purchase took nothing";
    EXPECT_EQ(Items() + Owed(), 59 + 1) << "the one box paid for, as an item";
    EXPECT_EQ(Owed(), 0);
}

// What a record left by an older copy of the game can hold: two boxes owed and one free position.
// The first opens into it; the second waits without a window over the lobby, comes back once when
// the player discards an item, and never again after it is opened.
TEST_F(OwedBoxTest, ABoxWithoutRoomWaitsUntilAPositionIsFreeAndComesBackOnce) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give(Inventory(59));
    Give({{"PENTA_BOX_OWED_01", 1}, {"PENTA_BOX_OWED_11", 1}});
    Outcome run = Drive(std::string(kToLobby) + R"(
press BoxReward11/Box
wait 3
press HideResultBox
dump
press TabButton_02
press Penta_111
press SetRemove
wait 1
dump
press BoxReward01/Box
wait 3
press HideResultBox
wait 1
dump
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(CoveredPresses(run), std::vector<nlohmann::json>{});
    const std::vector<nlohmann::json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_FALSE(DumpShows(dumps[0], "ShopBoxWindow")) << "no window over the lobby while there is no room";
    EXPECT_EQ(TextOf(run, "Toast/Label_Msg"),
              "Insufficient Saving slot\nFree a slot and the box is offered again");
    EXPECT_TRUE(DumpShows(dumps[1], "BoxReward01/Box")) << "offered once a position is free";
    EXPECT_FALSE(DumpShows(dumps[2], "ShopBoxWindow"));
    // 59 items, one discarded, two boxes opened.
    EXPECT_EQ(Items(), 60);
    EXPECT_EQ(Owed(), 0);

    Outcome next = Drive(std::string(kToLobby) + "dump\npress TabButton_02\n");
    ASSERT_EQ(next.exit, DriveSession::kOk) << next.last();
    EXPECT_EQ(ShownAtLastDump(next, "ShopBoxWindow"), 0) << "opened once, gone for good";
    EXPECT_EQ(CoveredPresses(next), std::vector<nlohmann::json>{});
    EXPECT_EQ(Items() + Owed(), 60);
}

// A box owed over a full inventory at the start: the lobby opens without its window, and the penta
// tab is there to make room.
TEST_F(OwedBoxTest, AStartWithABoxOwedAndNoRoomOpensOnTheLobby) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give(Inventory(60));
    Give({{"PENTA_BOX_OWED_11", 1}});
    for (int start = 0; start < 2; ++start) {
        Outcome run = Drive(std::string(kToLobby) + "dump\npress TabButton_02\n");
        ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
        EXPECT_EQ(ShownAtLastDump(run, "ShopBoxWindow"), 0);
        EXPECT_EQ(CoveredPresses(run), std::vector<nlohmann::json>{});
        EXPECT_EQ(Items() + Owed(), 61) << "nothing lost and nothing given twice";
    }
}

TEST_F(DriveScriptTest, AnUpgradedRuneReachesTheBattleFromTheNextLobbyOn) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_RUNESTONE", 50}});
    // This table is static and outlives a session, so it is set to zero first: a value found in it
    // later can come only from the sessions below.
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

    // The lobby of this session starts with rune level 1 already in the record and fills the
    // tables from it, so the battle that follows has the bonus.
    Outcome next = Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 4\n");
    ASSERT_EQ(next.exit, DriveSession::kOk) << next.last();
    EXPECT_EQ(next.last()["scene"], "Game_Team");
    // The archer ice units of this battle read their skill bonus from here.
    EXPECT_GT(UIRuneManager::m_fRuneOptionValue[11], 0.0f);
    // Put back to zero, as tests that run later in the same process read the same table.
    UIRuneManager::m_fRuneOptionValue[11] = 0.0f;
}

TEST_F(DriveScriptTest, BackTwiceInABattleShowsOneQuitPopupThenHidesIt) {
    struct Case {
        const char* scene;
        // Is put after the word "press", so it starts with a button's name and may go on with
        // whole commands on further lines, as the duel's does.
        const char* enter;
    };
    for (Case c :
         {Case{"Game_Team", "Button_TeamPlay"}, Case{"Game_Pvp", "GotoGameMode_PVP\npress Button_PvpPlay"}}) {
        SCOPED_TRACE(c.scene);
        const std::string mode = c.enter;
        // Entering a duel uses up a key, so one is given again before each of the two sessions;
        // the co-operative battle is entered without any.
        Give({{"GAMEKEY_PVP", 1}});
        Outcome shown = Drive(std::string(kToLobby) + "press " + mode + "\nwait 6\nback\ndump\n");
        ASSERT_EQ(shown.exit, DriveSession::kOk) << shown.last();
        ASSERT_EQ(shown.last()["scene"], c.scene);
        // This is a count, so a second popup opened by the same key press would fail as well.
        EXPECT_EQ(ShownAtLastDump(shown, "g_GameExitPopup"), 1);
        EXPECT_EQ(ShownAtLastDump(shown, "Popup_Quit"), 0) << "the lobby's popup stayed in the lobby";

        Give({{"GAMEKEY_PVP", 1}});
        Outcome hidden = Drive(std::string(kToLobby) + "press " + mode + "\nwait 6\nback\nback\ndump\n");
        ASSERT_EQ(hidden.exit, DriveSession::kOk) << hidden.last();
        // The second back closes the popup that the first one opened, and no other popup comes up
        // in its place.
        EXPECT_EQ(ShownAtLastDump(hidden, "g_GameExitPopup"), 0);
        EXPECT_EQ(ShownAtLastDump(hidden, "Popup_Quit"), 0);
    }
}

TEST_F(DriveScriptTest, TheQuitPopupOfTheResultScreenIsAnsweredThereAndStaysThere) {
    // Opened over the result, its cancel is what a finger reaches; opened and closed again, the
    // next lobby starts without it.
    Outcome answered = Drive(std::string(kToLobby) + R"(
press Button_TeamPlay
wait 600
back
press g_GameExitPopup/btn_Cancel
dump
)");
    ASSERT_EQ(answered.exit, DriveSession::kOk) << answered.last();
    // The macro evaluates its message only when the check fails, so front() is not called on the
    // empty list.
    EXPECT_TRUE(CoveredPresses(answered).empty()) << CoveredPresses(answered).front();
    EXPECT_EQ(ShownAtLastDump(answered, "g_GameExitPopup"), 0);
    EXPECT_EQ(ShownAtLastDump(answered, "UIGameResult"), 1) << "the result is still there to leave by";

    // This time the popup is closed by a second back instead of its cancel button, and the result
    // screen is left by its own button. A popup that was still open would cover that press.
    Outcome next = Drive(std::string(kToLobby) + R"(
press Button_TeamPlay
wait 600
back
back
press GotoLobby
wait 4
dump
)");
    ASSERT_EQ(next.exit, DriveSession::kOk) << next.last();
    EXPECT_TRUE(CoveredPresses(next).empty()) << CoveredPresses(next).front();
    EXPECT_EQ(next.last()["scene"], "Lobby");
    EXPECT_EQ(ShownAtLastDump(next, "Popup_Quit"), 0);
    EXPECT_EQ(ShownAtLastDump(next, "g_GameExitPopup"), 0);
}

TEST_F(DriveScriptTest, TheLobbysQuitPopupOpensOverEveryWindow) {
    struct Case {
        const char* window;
        const char* opens;
    };
    for (Case c : {Case{"Window_LevelReward", "press Button_LevelReward"},
                   Case{"Window_NickName", "press g_NickInputButton"},
                   Case{"RuneUpgradePopup", "press TabButton_04\npress Rune_11"},
                   Case{"Popup_Reward",
                        "press TabButton_01\npress SHOP_BUY_PVPKEY\npress Popup_TypeB/Button_Confirm"}}) {
        SCOPED_TRACE(c.window);
        Give({{"MY_JEWEL", 100}});
        Outcome run =
            Drive(std::string(kToLobby) + c.opens + "\nback\npress Popup_Quit/Button_Cancel\ndump\n");
        ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
        EXPECT_TRUE(CoveredPresses(run).empty()) << CoveredPresses(run).front();
        EXPECT_EQ(ShownAtLastDump(run, "Popup_Quit"), 0) << "cancel closed the quit popup";
        EXPECT_EQ(ShownAtLastDump(run, c.window), 1) << "and only that";
    }
}

// A record the game cannot use is kept aside as it was, the player is told so on the title screen,
// and a fresh record starts; with its key back beside it the old one is the player's again.
TEST_F(DriveScriptTest, ARecordTheGameCannotUseIsKeptAsideAndThePlayerIsTold) {
    namespace fs = std::filesystem;
    const fs::path db = folder / SqlitePrefs::kDefaultFileName;
    const fs::path keyFile = folder / DataFolder::kKeyFileName;
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"the record copied alone to another machine", [&] { fs::remove(keyFile); }},
        {"a key file made anew", [&] { std::ofstream(keyFile, std::ios::trunc) << std::string(32, 'n'); }},
        {"a file of one byte", [&] { std::ofstream(db, std::ios::trunc) << 'x'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
        ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
        Give({{"MY_JEWEL", 777}});
        std::ifstream keyIn(keyFile, std::ios::binary);
        const std::string key{std::istreambuf_iterator<char>(keyIn), std::istreambuf_iterator<char>()};
        keyIn.close();
        c.spoil();

        Outcome fresh = Drive(std::string("wait 1\ndump\n") + kToLobby + "expect lbl_myPearl 0\n");
        ASSERT_EQ(fresh.exit, DriveSession::kOk) << fresh.last();
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("player.db.corrupt-")) aside = entry.path();
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(TextOf(fresh, "g_KeptAside/Label_Msg"),
                  "The saved record could not be read; it is kept as\n" + aside.filename().string() +
                      " and a new record was started");

        if (fs::file_size(aside) == 1) continue;
        // The way back: the old key and the old file in their places.
        std::ofstream(keyFile, std::ios::binary | std::ios::trunc) << key;
        fs::rename(aside, db);
        Outcome back = Drive(std::string(kToLobby) + "expect lbl_myPearl 777\ndump\n");
        ASSERT_EQ(back.exit, DriveSession::kOk) << back.last();
        EXPECT_FALSE(Shows(back, "g_KeptAside"));
    }
}

// A first start killed before it wrote anything leaves a record file of no bytes: the next start
// simply begins, with nothing to report.
TEST_F(DriveScriptTest, ARecordThatNeverHeldARowIsSimplyEmpty) {
    std::ofstream(folder / SqlitePrefs::kDefaultFileName, std::ios::trunc);
    Outcome run = Drive(std::string("wait 1\ndump\n") + kToLobby + "expect lbl_myPearl 0\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_FALSE(Shows(run, "g_KeptAside"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_EQ(Record()["NEW_PLAYER_01"], 1);
}

// A full disk at start: the game starts on the record as it is, says that nothing is saved and
// sells nothing, and leaves nothing behind that would stop a backup.
TEST_F(DriveScriptTest, AFullDiskAtStartReadsTheRecordAsItIsAndLeavesNothingBehind) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    Give({{"MY_JEWEL", 500}});
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    test::FaultyDisk disk;
    disk.full = true;
    Outcome run = Drive(std::string(kToLobby) + R"(
expect g_NotSaving/Label_Msg "Progress is not being saved"
expect lbl_myPearl 500
press TabButton_01
press SHOP_BUY_PENTA
expect Toast/Label_Msg "No purchases while progress is not being saved"
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(files(), before);
    SqlitePrefs backup(SqlitePrefs::Options{.dataDir = folder.path(), .readOnly = true});
    ASSERT_TRUE(backup.IsOpen());
    EXPECT_EQ(backup.Get("MY_JEWEL"), PrefsStore::Value{500});
}

// A full disk or a read-only record: the game says so for as long as it lasts and sells nothing,
// since what was bought would be gone with the game.
TEST_F(DriveScriptTest, WhileNothingIsSavedTheGameSaysSoAndSellsNothing) {
    struct Case {
        const char* what;
        bool full;
        bool readOnly;
    };
    for (Case c : {Case{"a full disk", true, false}, Case{"a read-only record", false, true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
        Give({{"MY_JEWEL", 500}});
        Outcome run;
        {
            // The disk fails within this block alone, so the record is read and the last session
            // is played with saving possible again.
            test::FaultyDisk disk;
            disk.full = c.full;
            disk.readOnly = c.readOnly;
            // The timer save, 17 s in, is the first write that fails on the full disk.
            run = Drive(std::string(kToLobby) + R"(
wait 18
expect g_NotSaving/Label_Msg "Progress is not being saved"
press TabButton_01
press SHOP_BUY_PENTA
expect Toast/Label_Msg "No purchases while progress is not being saved"
press SHOP_BUY_PVPKEY
press SHOP_BUY_JEWEL02
expect lbl_myPearl 500
)");
        }
        ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
        nlohmann::json record = Record();
        // Three purchases were tried, a box, a key and a gem pack. The record still has the 500
        // gems it was given and no trace of any of them.
        EXPECT_EQ(record["MY_JEWEL"], 500);
        EXPECT_FALSE(record.contains("PENTAGON_SLOT_01"));
        EXPECT_FALSE(record.contains("GAMEKEY_PVP"));

        // The same record on a working disk: the notice must not outlast its cause.
        Outcome saving = Drive(std::string(kToLobby) + "dump\n");
        EXPECT_FALSE(Shows(saving, "g_NotSaving"));
    }
}

TEST(DriveCommandTest, AFolderGivenAsTheScriptIsAnError) {
    test::TempFolder folder;
    const std::filesystem::path script = folder.path() / "scripts";
    std::filesystem::create_directories(script);
    CLI::App app;
    DriveCommand drive(app);
    // The text starts with the subcommand and has no program name in front, which is what the
    // false tells the parser.
    app.parse("drive --script " + script.string() + " --data-dir " + folder.path().string(), false);
    ASSERT_TRUE(drive.chosen());
    testing::internal::CaptureStderr();
    const int exit = drive.Run();
    const std::string said = testing::internal::GetCapturedStderr();
    // A session that cannot begin has an exit code of its own, apart from kFailed, which a fault
    // in the script gives.
    EXPECT_EQ(exit, DriveSession::kCannotStart);
    EXPECT_NE(said.find("is a folder"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.db")) << "no session was started";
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
}

// A pause is beside the battle's rules: a session with pauses of one frame, 0.2 s and 3 s, right
// after a summon and mid-wave, gives the events of the same session without them, at the same game
// times and with the same fields; only the frames shown differ.
TEST_F(DriveScriptTest, PausesChangeNoEventOfTheBattleNorItsTime) {
    test::TempFolder traces;
    auto battle = [&](const std::string& first, const std::string& second, const std::string& third,
                      const std::string& name) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(entry.path());
        tracePath = (traces.path() / (name + ".jsonl")).string();
        Outcome run = Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 6\npress _uiDeckInfo/0\n" +
                            first + "press _uiDeckInfo/1\nwait 13.3\n" + second + "press _uiDeckInfo/2\n" +
                            third + "wait 90\n");
        EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
        std::ifstream file(tracePath);
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(file, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            event.erase("f");
            events.push_back(std::move(event));
        }
        return events;
    };
    // A pause and its resume are two keys and two shown frames, of which the resume's moves: the
    // session without them runs that one frame.
    const std::vector<nlohmann::json> without = battle("frames 1\n", "frames 1\n", "frames 1\n", "without");
    const std::vector<nlohmann::json> with =
        battle("key space\nkey space\n", "key space\nframes 8\nkey space\n", "key space\nwait 3\nkey space\n",
               "with");
    ASSERT_GT(without.size(), 200u);
    EXPECT_NE(without.front().dump().find("\"ev\""), std::string::npos);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]) << "event " << i;
}

// The quit question is no pause: 30 s with it open are the 30 s without it, frame for frame.
TEST_F(DriveScriptTest, ABattleRunsOnBehindTheQuitQuestion) {
    test::TempFolder traces;
    auto battle = [&](const std::string& open, const std::string& close, const std::string& name) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(entry.path());
        tracePath = (traces.path() / (name + ".jsonl")).string();
        Outcome run = Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 6\npress _uiDeckInfo/0\n" +
                            open + "wait 30\n" + close + "dump\n");
        EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
        EXPECT_EQ(ShownAtLastDump(run, "g_GameExitPopup/btn_GameExit"), 0);
        std::ifstream file(tracePath);
        return std::make_pair(std::string(std::istreambuf_iterator<char>(file), {}),
                              TextOf(run, "lbl_StageText"));
    };
    const auto without = battle("frames 1\n", "frames 1\n", "without");
    const auto with =
        battle("back\nexpect g_GameExitPopup/Label_Title Quellmark: Random Defence\n", "back\n", "with");
    EXPECT_NE(without.first.find("\"ev\":\"stage\""), std::string::npos) << "a stage went by";
    EXPECT_EQ(with.first, without.first);
    EXPECT_EQ(with.second, without.second);
    EXPECT_EQ(with.second, "STAGE 02");
}

// The free rewards come back after ten minutes of play. A session's `wait` is battle time, which at
// 3x the window shows in a third of the time, and shown frames while paused: twenty seconds of play
// are `wait 20` at 1x, `wait 20` paused and `wait 60` at 3x, and each takes twenty seconds off the
// timers (the record keeps them as of the last save, every 17 s of play).
TEST_F(DriveScriptTest, TheFreeRewardTimersCountPlayAtAnySpeedAndWhilePaused) {
    auto timers = [&](const std::string& twentySeconds) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(entry.path());
        Outcome run = Drive(std::string(kToLobby) +
                            "press Button_TeamPlay\nwait 6\npress _uiDeckInfo/0\npress _uiDeckInfo/1\n" +
                            twentySeconds);
        EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
        const nlohmann::json record = Record();
        return std::make_pair(record["FREE_KEY_TIME"].get<float>(), record["FREE_PENTA_TIME"].get<float>());
    };
    // The keys' own frames: a pause's frame and its resume's, or the two frames that step to 3x.
    const auto atOne = timers("frames 1\nwait 20\nframes 1\n");
    const auto paused = timers("key space\nwait 20\nkey space\n");
    const auto atThree = timers("key s\nkey s\nwait 60\n");
    EXPECT_NEAR(atOne.first, 600.0f - 34.0f, 0.05f) << "saved after 34 s of play";
    for (const auto& other : {paused, atThree}) {
        EXPECT_NEAR(other.first, atOne.first, 0.05f);
        EXPECT_NEAR(other.second, atOne.second, 0.05f);
    }
}

TEST_F(DriveScriptTest, TheSpaceKeyPausesABattleAndThePauseCoverResumesIt) {
    // The waits outside the pause add up to 9 + 4 + 8 = 21 seconds, and the limit below leaves one
    // more for the presses. If the clock ran during the pause, the session would last at least 51.
    Outcome run = Drive(std::string(kToLobby) +
                        "press Button_TeamPlay\nwait 8\nkey space\ndump\nwait 30\npress btn_Resume\ndump\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    const std::vector<nlohmann::json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(DumpShows(dumps[0], "g_PausePanel/btn_Resume"));
    EXPECT_FALSE(DumpShows(dumps[1], "g_PausePanel/btn_Resume"));
    // Thirty seconds of pause are no battle time: the session's clock stood still.
    EXPECT_LT(run.last()["seconds"].get<double>(), 9 + 4 + 8 + 1.0);
}

// The duel's top bar holds the opponent's panel, so its pause, speed and meter buttons stand between
// the two boards; each does there what it does in the co-operative battle.
TEST_F(DriveScriptTest, TheDuelsButtonsPauseStepTheSpeedAndShowTheMeter) {
    Give({{"GAMEKEY_PVP", 1}});
    Outcome run = Drive(std::string(kToLobby) + R"(press GotoGameMode_PVP
press Button_PvpPlay
wait 6
press _uiDeckInfo/0
press btn_Pause
dump
wait 30
press g_PausePanel/btn_Resume
press btn_Speed
expect btn_Speed/Label x2
press btn_Meter
dump
press btn_Meter
dump
)");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(run.last()["scene"], "Game_Pvp");
    EXPECT_TRUE(CoveredPresses(run).empty()) << CoveredPresses(run).front();
    const std::vector<nlohmann::json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(DumpShows(dumps[0], "g_PausePanel/btn_Resume"));
    EXPECT_FALSE(DumpShows(dumps[1], "g_PausePanel/btn_Resume"));
    EXPECT_TRUE(DumpShows(dumps[1], "g_MeterPanel/lbl_Me"));
    EXPECT_FALSE(DumpShows(dumps[2], "g_MeterPanel/lbl_Me"));
    // The paused half minute was no battle time.
    EXPECT_LT(run.last()["seconds"].get<double>(), 9 + 4 + 6 + 1.0);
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
        std::regex(R"((An enemy|A boss) got through your (lane|partner's lane) at stage \d+)")))
        << texts[report + "lbl_Ending"];
    EXPECT_TRUE(std::regex_match(texts[report + "lbl_Damage"],
                                 std::regex(R"(Damage: me [1-9][\d,]* · AI [1-9][\d,]*)")))
        << texts[report + "lbl_Damage"];
    EXPECT_TRUE(texts[report + "lbl_TopUnits"].starts_with("Top units:\n")) << texts[report + "lbl_TopUnits"];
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
    // Device is stored as 0 and Korean as 1, so the first press from a new record saves 1.
    EXPECT_EQ(Record()["LANGUAGE_CHOICE"], 1);
    // Looks at a title that was not pressed and was already on the screen, to see that the switch
    // rewrites shown texts and not just its own label. Objects without a text count as empty.
    bool titleKorean = false;
    for (const nlohmann::json& line : first.lines) {
        if (!line.contains("objects")) continue;
        for (const nlohmann::json& object : line["objects"])
            titleKorean = titleKorean || (object["path"].get<std::string>().ends_with("/Title") &&
                                          object.value("text", "") == "옵션");
    }
    EXPECT_TRUE(titleKorean) << "the shown option title stayed English";

    // Starts in Korean from the saved choice. Two presses then go through English and round to the
    // device's language, which is stored as 0 again.
    Outcome second = Drive(std::string(kToLobby) +
                           "press TabButton_05\nexpect OPTION_LANGUAGE/Label \"언어: 한국어\"\n"
                           "press OPTION_LANGUAGE\nexpect OPTION_LANGUAGE/Label \"Language: English\"\n"
                           "press OPTION_LANGUAGE\nexpect OPTION_LANGUAGE/Label \"Language: Device\"\n");
    ASSERT_EQ(second.exit, DriveSession::kOk) << second.last();
    EXPECT_EQ(Record()["LANGUAGE_CHOICE"], 0);
}

// Texts the lobby sets once, when it is built or opens, speak the language switched to: the quit
// popup's title and question, the play modes' names and the key count (device English, then Korean).
TEST_F(DriveScriptTest, AfterTheLanguageSwitchTheLobbysOwnTextsSpeakTheNewLanguage) {
    Outcome run = Drive(std::string(kToLobby) +
                        "back\n"
                        "expect Popup_Quit/Label_Text \"Do you want to quit the game?\"\n"
                        "press Popup_Quit/Button_Cancel\npress TabButton_05\npress OPTION_LANGUAGE\n"
                        "expect OPTION_LANGUAGE/Label \"언어: 한국어\"\nback\n"
                        "expect Popup_Quit/Label_Title \"퀠마크: 랜덤디펜스\"\n"
                        "expect Popup_Quit/Label_Text \"게임을 종료하시겠습니까?\"\n"
                        "press Popup_Quit/Button_Cancel\npress TabButton_03\n"
                        "expect text_mode01 \"협동 모드\"\nexpect lbl_HaveGameKey_PVP \"보유 : 0\"\n");
    EXPECT_EQ(run.exit, DriveSession::kOk) << run.last();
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
    session::BattleReplay battle;
    std::string error;
    ASSERT_TRUE(session::BattleReplay::FromJson(nlohmann::json::parse(file), battle, error)) << error;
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
    // Plays one battle more than are kept. Each session ends four seconds into its battle, so a
    // battle cut off by the end of the script is kept as well.
    for (int i = 0; i < 21; ++i)
        ASSERT_EQ(Drive(std::string(kToLobby) + "press Button_TeamPlay\nwait 4\n").exit, DriveSession::kOk);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "replays"))
        names.push_back(entry.path().filename().string());
    // A folder is listed in no set order. The numbers are padded to six digits, so sorting by text
    // is sorting by number.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 20u);
    // Number 1 was dropped to make room and the count went on to 21, so numbers are not used
    // again.
    EXPECT_EQ(names.front(), "battle-000002.json");
    EXPECT_EQ(names.back(), "battle-000021.json");
}

// A battle to its result and back to the lobby, where a replay that could not be kept is told of.
constexpr const char* kBattleToLobby = R"(press Button_TeamPlay
wait 6
press g_Hint
press _uiDeckInfo/0
wait 600
press GotoLobby
wait 2
)";

// A shared replay holds what its battle reads and no more: not the nickname, not the store orders.
// A file of an earlier build, which held the whole record, still plays the same battle.
TEST_F(DriveScriptTest, AKeptBattleHoldsOnlyWhatItsBattleReads) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        record.Set("PLAYER_NICKNAME", std::string("Quellfan"));
        record.Set("CREDITED_ORDER_IDS", std::string("GPA.3301-0001\n"));
    }
    test::TempFolder traces;
    tracePath = (traces.path() / "session.jsonl").string();
    Outcome run = Drive(std::string(kToLobby) +
                        "press Button_TeamPlay\nwait 6\npress g_Hint\n"
                        "press _uiDeckInfo/0\npress _uiDeckInfo/1\nwait 40\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    std::ifstream file(folder.path() / "replays" / "battle-000001.json");
    const std::string text(std::istreambuf_iterator<char>(file), {});
    EXPECT_EQ(text.find("Quellfan"), std::string::npos);
    EXPECT_EQ(text.find("GPA."), std::string::npos);
    nlohmann::json kept = nlohmann::json::parse(text);
    const std::vector<std::string>& battleKeys = session::BattleReplay::BattleKeys();
    EXPECT_TRUE(kept["record"].contains("PLAYER_LEVEL"));
    for (const auto& [key, value] : kept["record"].items())
        EXPECT_NE(std::find(battleKeys.begin(), battleKeys.end(), key), battleKeys.end()) << key;

    const nlohmann::json whole = Record();  // what an earlier build kept
    for (const auto& [key, value] : whole.items()) kept["record"][key] = value;
    ASSERT_TRUE(kept["record"].contains("PLAYER_NICKNAME"));
    session::BattleReplay earlier;
    std::string error;
    ASSERT_TRUE(session::BattleReplay::Parse(kept.dump(), earlier, error)) << error;
    const std::string again = (traces.path() / "again.jsonl").string();
    ASSERT_EQ(replay::ReplayCommand::RunHeadless(earlier, again), 0);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(read(tracePath).find("\"ev\":\"summon\""), std::string::npos);
    EXPECT_EQ(read(again), read(tracePath));
}

// A battle whose replay cannot be written says so, and leaves no file behind.
TEST_F(DriveScriptTest, ABattleWhoseReplayCannotBeKeptSaysSo) {
    std::ofstream(folder.path() / "replays") << "not a folder";
    Outcome run = Drive(std::string(kToLobby) + kBattleToLobby +
                        "expect Toast/Label_Msg \"This battle's replay could not be kept\"\n");
    ASSERT_EQ(run.exit, DriveSession::kOk) << run.last();
    EXPECT_EQ(run.last()["scene"], "Lobby");
}

// Only whole replays count toward the twenty kept: empty files that an earlier build left on a full
// disk go, a cut-off one stays aside, and no good replay is pruned to make room for them.
TEST_F(DriveScriptTest, PruningCountsOnlyWholeReplays) {
    const std::filesystem::path replays = folder.path() / "replays";
    std::filesystem::create_directories(replays);
    auto name = [](int n) {
        char text[32];
        std::snprintf(text, sizeof text, "battle-%06d.json", n);
        return std::string(text);
    };
    for (int n = 1; n <= 19; ++n) std::ofstream(replays / name(n)) << "{}\n";
    for (int n = 20; n <= 22; ++n) std::ofstream(replays / name(n)) << "";
    std::ofstream(replays / name(23)) << R"({"quellmark_replay":1,"sce)";
    std::ofstream(replays / "battle-000019.json.part") << "{";  // a write cut off by a kill

    ASSERT_EQ(Drive(std::string(kToLobby) + kBattleToLobby).exit, DriveSession::kOk);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(replays))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (int n = 1; n <= 19; ++n) expected.push_back(name(n));
    expected.push_back(name(23));
    expected.push_back(name(24));
    EXPECT_EQ(names, expected);
}

TEST(ReplayFileTest, ADamagedFileIsRefusedWithItsReason) {
    session::BattleReplay good;
    good.scene = "Game_Team";
    good.frames = 10;
    good.inputs.push_back({3, K::Down, 1.0f, 2.0f, ""});
    const nlohmann::json base = nlohmann::json::parse(good.ToJson().dump());
    session::BattleReplay out;
    std::string error;
    ASSERT_TRUE(session::BattleReplay::FromJson(base, out, error)) << error;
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
        EXPECT_FALSE(session::BattleReplay::FromJson(c.document, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace qm::drive
