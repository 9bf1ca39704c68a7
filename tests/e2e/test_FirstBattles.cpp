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

}  // namespace
}  // namespace qm::drive
