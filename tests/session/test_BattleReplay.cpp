#include "session/BattleReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.h"
#include "progression/PentagonTable.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "replay/ReplayCommand.h"
#include "support/OptionTables.h"
#include "support/TempFolder.h"

namespace qm::session {
namespace {

using K = session::BattleReplay::Input::Kind;

using nlohmann::json;

// A small battle as the recorder writes it, with a rune and an item, every kind of input and the
// record part of a real one.
json GoodReplay() {
    BattleReplay r;
    r.scene = "Game_Pvp";
    r.language = "English";
    r.randomState = 18'000'000'000'000'000'000ULL;
    r.randomIncrement = 109;
    r.startFrame = 670;
    r.startTime = 14.888889f;
    r.startUnscaledTime = 14.888956f;
    r.startTimeAsDouble = 14.888889249414206;
    r.rune[11] = 20.0f;
    r.rune[14] = -11.0f;  // the one option that lowers a value
    r.runeAI[61] = 20.0f;
    r.pentaArcher[0] = 28.0f;
    r.pentaWizardAI[0] = 28.0f * 0.9f;
    r.record = {{"HINTS_SEEN", 7},
                {"PLAYER_LEVEL", 3},
                {"PLAYER_EXP", 80},
                {"MY_RANK_EXP", 0},
                {"GAMERESULT_TEAM", 4}};
    r.inputs = {{3, K::Down, 360.0f, 716.0f, ""}, {3, K::Move, -20.0f, 1400.0f, ""},
                {4, K::Up, 1.5f, 2.0f, ""},       {9, K::Key, 0.0f, 0.0f, "space"},
                {9, K::BackDown, 0.0f, 0.0f, ""}, {10, K::BackUp, 0.0f, 0.0f, ""}};
    r.frames = 12;
    return json::parse(r.ToJson().dump());
}

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(BattleReplayTest, AFileAsTheRecorderWritesItReadsBackAsWritten) {
    const json good = GoodReplay();
    BattleReplay read;
    std::string error;
    ASSERT_TRUE(BattleReplay::Parse(good.dump(), read, error)) << error;
    EXPECT_EQ(json::parse(read.ToJson().dump()), good);
    EXPECT_EQ(read.randomState, 18'000'000'000'000'000'000ULL);
    EXPECT_EQ(read.rune[14], -11.0f);
    EXPECT_EQ(read.pentaWizardAI[0], 28.0f * 0.9f);
    EXPECT_EQ(read.inputs.at(1).y, 1400.0f);  // a drag may leave the screen
}

// Replays are shared between players: whatever a file asks for, it is refused with its reason, and
// nothing of it reaches the game.
TEST(BattleReplayTest, AHostileFileIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string text;
    };
    std::vector<Case> cases;
    auto with = [&](const char* what, const std::function<void(json&)>& change) {
        json d = GoodReplay();
        change(d);
        cases.push_back({what, d.dump()});
    };
    cases.push_back({"not JSON", "{\"quellmark_replay\":1,"});
    cases.push_back({"not an object", "[1]"});
    cases.push_back({"the version as a text", R"({"quellmark_replay":"1"})"});
    cases.push_back({"the version as a fraction", R"({"quellmark_replay":1.5})"});
    with("another version", [](json& d) { d["quellmark_replay"] = 2; });
    with("a version far out of range", [](json& d) { d["quellmark_replay"] = 18446744073709551615ULL; });
    with("no battle scene", [](json& d) { d["scene"] = "Lobby"; });
    with("a language that is no text", [](json& d) { d["language"] = 7; });
    with("a missing seed", [](json& d) { d.erase("random"); });
    with("a seed that is no number", [](json& d) { d["random"][0] = "x"; });
    with("a negative seed", [](json& d) { d["random"][0] = "-1"; });
    with("a seed past 64 bits", [](json& d) { d["random"][1] = "18446744073709551616"; });
    with("an even increment, which can stall the draws", [](json& d) { d["random"][1] = "0"; });
    with("a start frame past any session", [](json& d) { d["start"]["frame"] = 2147483600; });
    with("a start frame past 64 bits", [](json& d) { d["start"]["frame"] = 18446744073709551615ULL; });
    with("a start frame as a huge fraction", [](json& d) { d["start"]["frame"] = 1e300; });
    with("a time before the start", [](json& d) { d["start"]["time"] = -1.0; });
    with("a time past any float", [](json& d) { d["start"]["time"] = 1e300; });
    with("a time past the trace's microseconds", [](json& d) { d["start"]["time_double"] = 1e13; });
    with("a time scale faster than the game", [](json& d) { d["start"]["time_scale"] = 1000.0; });
    with("a time scale that is no number", [](json& d) { d["start"]["time_scale"] = nullptr; });
    with("a short table", [](json& d) { d["options"]["rune"].erase(0); });
    with("a rune above its top level", [](json& d) { d["options"]["rune"][11] = 23.0; });
    with("a rune past any float", [](json& d) { d["options"]["rune_ai"][13] = 1e300; });
    with("a rune where there is none", [](json& d) { d["options"]["rune"][50] = 1.0; });
    with("a lowering rune below its top level", [](json& d) { d["options"]["rune"][14] = -12.0; });
    with("an item above its top tier", [](json& d) { d["options"]["penta_archer"][0] = 29.0; });
    with("a computer's item at the player's value",
         [](json& d) { d["options"]["penta_wizard_ai"][3] = 52.0; });
    with("a negative item", [](json& d) { d["options"]["penta_wizard"][5] = -1.0; });
    with("a table value that is no number", [](json& d) { d["options"]["penta_archer_ai"][1] = "1"; });
    with("a record that is no object", [](json& d) { d["record"] = json::array(); });
    with("a record level above the top", [](json& d) { d["record"]["PLAYER_LEVEL"] = 61; });
    with("a record count past an int", [](json& d) { d["record"]["PLAYER_EXP"] = 1e300; });
    with("a record value of the wrong kind", [](json& d) { d["record"]["HINTS_SEEN"] = "7"; });
    with("inputs that are no list", [](json& d) { d["inputs"] = json::object(); });
    with("an unknown input", [](json& d) { d["inputs"][0]["kind"] = "shake"; });
    with("an input past the end", [](json& d) { d["inputs"].back()["f"] = 13; });
    with("an input before the start", [](json& d) { d["inputs"][0]["f"] = 0; });
    with("an input at a huge frame", [](json& d) { d["inputs"][0]["f"] = 1e300; });
    with("inputs out of order", [](json& d) { d["inputs"][2]["f"] = 2; });
    with("a point past any float", [](json& d) { d["inputs"][0]["at"][0] = 1e300; });
    with("a point far off the screen", [](json& d) { d["inputs"][1]["at"][1] = -200000.0; });
    with("a point with one number", [](json& d) { d["inputs"][0]["at"].erase(1); });
    with("a key with a long name", [](json& d) { d["inputs"][3]["key"] = std::string(100, 's'); });
    with("a battle past ten hours", [](json& d) { d["frames"] = 45 * 36000 + 1; });
    with("a battle of a negative length", [](json& d) { d["frames"] = -1; });
    with("a battle's length past 64 bits", [](json& d) { d["frames"] = 18446744073709551615ULL; });
    // Deep documents: a copy or an indented export of one recurses and grows with the depth squared.
    std::string deep = GoodReplay().dump();
    deep.replace(deep.find("\"record\":{") + 9, 0, "\"X\":" + Nested(200000) + ",");
    cases.push_back({"a deep record", deep});
    with("a list inside a point", [](json& d) { d["inputs"][0]["at"][0] = json::array({1.0}); });
    // More inputs than a battle can have, each one harmless.
    std::string crowded = GoodReplay().dump();
    std::string many;
    for (size_t i = 0; i <= BattleReplay::kMostInputs; ++i) many += R"({"f":1,"kind":"back up"},)";
    crowded.replace(crowded.find("\"inputs\":[") + 10, 0, many);
    cases.push_back({"too many inputs", crowded});
    cases.push_back({"larger than any replay", std::string(BattleReplay::kLargestFile + 1, ' ')});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleReplay out;
        out.frames = -7;
        std::string error;
        EXPECT_FALSE(BattleReplay::Parse(c.text, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.frames, -7);  // nothing taken
    }
}

// Earlier builds kept the whole record in a replay. Such a file still plays; of its record only what
// the battle reads is taken, so a damaged nickname or a long list of store orders is not a fault.
TEST(BattleReplayTest, AnEarlierBuildsWholeRecordIsCutToWhatTheBattleReads) {
    json old = GoodReplay();
    old["record"]["PLAYER_NICKNAME"] = "Player#2402667";
    old["record"]["CREDITED_ORDER_IDS"] = "GPA.1\nGPA.2";
    old["record"]["PENTAGON_SLOT_01"] = "999";  // never a valid item
    old["record"]["MY_JEWEL"] = 4321;
    old["record"]["BATTLE_SPEED"] = 3;  // kept by earlier builds, read no more
    BattleReplay read;
    std::string error;
    ASSERT_TRUE(BattleReplay::Parse(old.dump(), read, error)) << error;
    EXPECT_EQ(json::parse(read.record.dump()), GoodReplay()["record"]);
    const std::string copy = read.ToJson().dump();
    EXPECT_EQ(copy.find("PLAYER_NICKNAME"), std::string::npos);
    EXPECT_EQ(copy.find("GPA."), std::string::npos);
}

TEST(BattleReplayTest, ACaptureHoldsOnlyTheBattlesKeysThatTheRecordHolds) {
    PlayerPrefs::Reset();
    PlayerPrefs::SetString("PLAYER_NICKNAME", "Quellfan");
    PlayerPrefs::SetInt("MY_JEWEL", 4321);
    for (const std::string& key : BattleReplay::BattleKeys()) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetFloat("PLAYER_EXP", 2.0f);  // reads as no experience, in the battle and again
    const BattleReplay captured = BattleReplay::Capture("Game_Team");
    PlayerPrefs::Reset();
    std::vector<std::string> keys;
    for (const auto& [key, value] : captured.record.items()) keys.push_back(key);
    std::vector<std::string> expected = BattleReplay::BattleKeys();
    std::erase(expected, "PLAYER_EXP");
    EXPECT_EQ(keys, expected);
}

// Played again over a record that went on after the battle began (a battle resumed on the page,
// whose hints were seen meanwhile), the battle finds the record's battle keys as it did: set as
// they were, unset where they were unset; the rest of the record stays.
TEST(BattleReplayTest, ARestoreSetsTheBattleKeysAsTheBattleFoundThem) {
    PlayerPrefs::Reset();
    PlayerPrefs::SetInt("PLAYER_LEVEL", 3);
    const BattleReplay captured = BattleReplay::Capture("Game_Team");
    PlayerPrefs::SetInt("HINTS_SEEN", 7);
    PlayerPrefs::SetInt("PLAYER_LEVEL", 4);
    PlayerPrefs::SetInt("MY_JEWEL", 50);
    captured.Restore();
    EXPECT_FALSE(PlayerPrefs::Backend().Get("HINTS_SEEN").has_value());
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_LEVEL"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 50);
    PlayerPrefs::Reset();
}

// The largest values a file may ask for still make a battle the game can play: every option at the
// end of its range, the latest start, points far off the screen (the sanitizer build checks each
// formula that reads them).
TEST(BattleReplayTest, AReplayAtTheEdgesOfEveryRangePlays) {
    // Every rune at its top level and a top-tier item in every slot, for archers and wizards alike.
    for (size_t i = 0; i < std::size(UIRuneManager::m_iRuneLevel); ++i)
        UIRuneManager::m_iRuneLevel[i] = UIRuneManager::RUNE_MAX_LEVEL[i];
    UIRuneManager::SetRuneData();
    for (int slot = 0; slot < 6; ++slot) {
        const float top = PentagonTable::GetPentaOptionValue(140 + slot + 1);
        UIPentagonManager::m_fPentaOptionValue_ARCHER[slot] = top;
        UIPentagonManager::m_fPentaOptionValue_WIZARD[slot] = top;
        UIPentagonManager::m_fPentaOptionValue_ARCHER_AI[slot] = top * 0.9f;
        UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[slot] = top * 0.9f;
    }
    BattleReplay edges = BattleReplay::Capture("Game_Team");
    std::fill(std::begin(UIRuneManager::m_iRuneLevel), std::end(UIRuneManager::m_iRuneLevel), 0);
    test::ClearOptionTables();
    EXPECT_EQ(edges.rune[14], -11.0f);  // the one option that lowers a value, at its lowest

    edges.record["HINTS_SEEN"] = 7;
    edges.startFrame = BattleReplay::kLatestStartFrame;
    edges.startTime = edges.startUnscaledTime = static_cast<float>(BattleReplay::kLatestStartSeconds);
    edges.startTimeAsDouble = BattleReplay::kLatestStartSeconds;
    for (int f = 10; f < 400; f += 10) {  // the summon button, again and again
        edges.inputs.push_back({f, K::Down, 270.0f, 63.0f, ""});
        edges.inputs.push_back({f, K::Up, 270.0f, 63.0f, ""});
    }
    const float far = BattleReplay::kFarthestPoint;
    edges.inputs.push_back({400, K::Down, -far, 63.0f, ""});
    edges.inputs.push_back({401, K::Move, far, far, ""});
    edges.inputs.push_back({402, K::Up, 0.0f, -far, ""});
    edges.frames = 45 * 40;
    BattleReplay read;
    std::string error;
    ASSERT_TRUE(BattleReplay::Parse(edges.ToJson().dump(), read, error)) << error;

    test::TempFolder folder;
    const std::string trace = (folder / "trace.jsonl").string();
    ASSERT_EQ(replay::ReplayCommand::RunHeadless(read, trace), 0);
    std::ifstream in(trace);
    const std::string events(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(events.find("\"ev\":\"summon\""), std::string::npos);
    EXPECT_NE(events.find("\"ev\":\"hit\""), std::string::npos);
}

// `replay FILE --export COPY`: a refused file is a clear error with a non-zero exit and leaves no
// copy; a sound one is copied whole, and the copy plays as the original does.
class ReplayExportTest : public ::testing::Test {
protected:
    int Export(const std::string& text) {
        { std::ofstream(folder / "in.json", std::ios::binary) << text; }
        CLI::App app;
        replay::ReplayCommand command(app);
        app.parse("replay " + (folder / "in.json").string() + " --export " + copy.string());
        return command.Run();
    }
    std::string Copied() const {
        std::ifstream in(copy, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempFolder folder;
    std::filesystem::path copy = folder / "copy.json";
};

TEST_F(ReplayExportTest, ARefusedFileLeavesNoCopy) {
    json infinite = GoodReplay();
    infinite["start"]["time"] = 1e39;  // no float holds it: once written out as null
    for (const std::string& text : {infinite.dump(), std::string(R"({"quellmark_replay":"1"})"),
                                    std::string("{\"record\":") + Nested(100000) + "}"}) {
        EXPECT_EQ(Export(text), 2);
        EXPECT_FALSE(std::filesystem::exists(copy));
    }
}

TEST_F(ReplayExportTest, ASoundFileIsCopiedWholeAndReadsBackTheSame) {
    json old = GoodReplay();
    old["record"]["PLAYER_NICKNAME"] = "Player#2402667";
    ASSERT_EQ(Export(old.dump()), 0);
    const std::string text = Copied();
    EXPECT_EQ(json::parse(text), GoodReplay());
    BattleReplay again;
    std::string error;
    EXPECT_TRUE(BattleReplay::Parse(text, again, error)) << error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

}  // namespace
}  // namespace qm::session
