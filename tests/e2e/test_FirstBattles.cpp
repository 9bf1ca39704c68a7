#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "support/TempFolder.h"

namespace qm::drive {
namespace {

// What a new player meets in the first battles, played as whole sessions from the title scene.
class FirstBattlesTest : public ::testing::Test {
protected:
    std::vector<nlohmann::json> Drive(const std::string& script) {
        DriveOptions options;
        options.dataDir = folder.path().string();
        std::istringstream in("wait 9\npress g_GameStartButton\nwait 4\n" + script);
        std::ostringstream out;
        EXPECT_EQ(DriveSession::Run(options, in, out), DriveSession::kOk) << out.str();
        std::vector<nlohmann::json> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The failed checks of `expect` lines (an `expect` that holds writes a line without "error").
    static std::vector<std::string> Errors(const std::vector<nlohmann::json>& lines) {
        std::vector<std::string> errors;
        for (const nlohmann::json& line : lines)
            if (line.contains("error")) errors.push_back(line.dump());
        return errors;
    }

    test::TempFolder folder;
};

// A speed carried over from a fast battle would rush a player through the next one unawares.
TEST_F(FirstBattlesTest, EachBattleStartsAtNormalSpeed) {
    const auto lines = Drive(R"(press Button_TeamPlay
wait 6
press btn_Speed
press btn_Speed
expect btn_Speed/Label x3
wait 900
press GotoLobby
wait 4
press Button_TeamPlay
wait 6
expect btn_Speed/Label x1
)");
    EXPECT_TRUE(Errors(lines).empty()) << Errors(lines).front();
    EXPECT_EQ(lines.back()["scene"], "Game_Team");
}

// The board opens at GO; a summon touched before it says so instead of doing nothing silently.
TEST_F(FirstBattlesTest, ASummonTouchedBeforeGoSaysTheBattleStartsAtGo) {
    const auto lines = Drive(R"(press Button_TeamPlay
wait 2.5
press _uiDeckInfo/0
expect GlobalToast/Toast/Label_Msg The battle starts at GO!
expect lbl_myGold 10
)");
    EXPECT_TRUE(Errors(lines).empty()) << Errors(lines).front();
}

// Windows the player opens stack in the order they were opened, in drawing and in touch alike.
TEST_F(FirstBattlesTest, TheWindowOpenedLastIsAboveTheOthers) {
    const auto lines = Drive(R"(press Button_TeamPlay
wait 6
key space
key d
expect g_MeterPanel/lbl_Title Damage dealt, by element and unit
press g_PausePanel/btn_Resume
press g_PausePanel/btn_Resume
press btn_Meter
press btn_Pause
press g_PausePanel/btn_Resume
)");
    EXPECT_TRUE(Errors(lines).empty()) << Errors(lines).front();
    // A press that something else covered says what it touched instead; only the first is covered:
    // the meter, opened over the pause box, takes the touch on Resume and goes, and the pause box,
    // opened over the meter, gives its Resume the touch.
    std::vector<nlohmann::json> covered;
    for (const nlohmann::json& line : lines)
        if (line.contains("reached")) covered.push_back(line);
    ASSERT_EQ(covered.size(), 1u) << covered.back();
    EXPECT_EQ(covered[0]["line"], 6 + 3);
    EXPECT_EQ(covered[0]["touched"], "UI Root/g_MeterPanel");
}

// Before a first battle of each mode the card says the one rule; it goes by itself a few seconds
// into the battle and is not shown in that mode again.
TEST_F(FirstBattlesTest, TheRuleIsSaidBeforeTheFirstBattleOfEachMode) {
    const auto lines = Drive(R"(press Button_TeamPlay
wait 2.5
dump
wait 10
dump
wait 900
press GotoLobby
wait 4
press Button_TeamPlay
wait 2.5
dump
)");
    EXPECT_TRUE(Errors(lines).empty()) << Errors(lines).front();
    std::vector<bool> shown;
    for (const nlohmann::json& line : lines) {
        if (!line.contains("objects")) continue;
        bool card = false;
        for (const nlohmann::json& object : line["objects"])
            card = card || object["path"].get<std::string>().ends_with("g_RuleCard/lbl_Rule");
        shown.push_back(card);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
}

// Each control the player touches answers with a sound: closing a hint, an upgrade the gold cannot
// pay for (besides the gold's flash), and a unit tapped for its card.
TEST_F(FirstBattlesTest, EveryTouchedControlAnswersWithASound) {
    const auto lines = Drive(R"(press Button_TeamPlay
wait 6
press g_Hint
dump
wait 1
press ICE/ELEMENTAL_UPGRADE
expect lbl_myGold 10
dump
wait 1
press _uiDeckInfo/0
wait 1
press DeckPositions/DeckPosition01
dump
)");
    EXPECT_TRUE(Errors(lines).empty()) << Errors(lines).front();
    std::vector<std::vector<std::string>> heard;
    for (const nlohmann::json& line : lines) {
        if (!line.contains("objects")) continue;
        std::vector<std::string> clips;
        for (const nlohmann::json& object : line["objects"])
            if (object.contains("sound") && !object["sound"]["clip"].get<std::string>().starts_with("bgm_"))
                clips.push_back(object["sound"]["clip"]);
        heard.push_back(clips);
    }
    ASSERT_EQ(heard.size(), 3u);
    auto has = [](const std::vector<std::string>& clips, const std::string& clip) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    };
    EXPECT_TRUE(has(heard[0], "ButtonExit01")) << "the hint closed";
    EXPECT_TRUE(has(heard[1], "NotEnoughGold")) << "the upgrade refused";
    EXPECT_TRUE(has(heard[2], "ButtonBase02")) << "the unit's card opened";
}

}  // namespace
}  // namespace qm::drive
