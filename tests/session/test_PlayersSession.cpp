#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "session/GameSession.h"
#include "support/TempFolder.h"

namespace qm::session {
namespace {

// A player's session, as the window and the page start it (no scripted services): from the title
// to the lobby by touch.
class PlayersSessionTest : public ::testing::Test {
protected:
    static GameObject* Named(const std::string& name) {
        for (GameObject* object : Engine::Objects())
            if (object->name == name && object->activeInHierarchy()) return object;
        return nullptr;
    }
    static void Run(GameSession& session, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) session.Step();
    }
    static void Tap(GameSession& session, const std::string& name) {
        GameObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(Input::ClickObject(object)) << name;
        Run(session, 0.1f);
    }
    // A co-operative battle left to the enemies, from the lobby to its result and back.
    static void PlayATeamBattle(GameSession& session) {
        Tap(session, "TabButton_03");
        Tap(session, "Button_TeamPlay");
        for (int second = 0; second < 900 && Named("GotoLobby") == nullptr; ++second) Run(session, 1.0f);
        Tap(session, "GotoLobby");
        Run(session, 4.0f);
    }
    static std::string Shown(const std::string& name) { return Named(name)->GetComponent<Label>()->text; }
    static void ToLobby(GameSession& session) {
        session.StartAtTitle();
        Run(session, 9.0f);
        Tap(session, "g_GameStartButton");
        Run(session, 4.0f);
    }
};

// The contact button hands the prepared mail to the system, naming the device the front-end told.
TEST_F(PlayersSessionTest, ContactHandsThePreparedMailToTheSystem) {
    std::vector<std::string> opened;
    GameSession::Options options;
    options.openUrl = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    options.deviceModel = "Web browser";
    GameSession session(std::move(options));
    ToLobby(session);
    Tap(session, "TabButton_05");
    Tap(session, "OPTION_CS");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u) << opened[0];
    EXPECT_NE(opened[0].find("Device%20%3A%20Web%20browser"), std::string::npos) << opened[0];
}

// The achievements button opens the game's own list: each achievement with what earns it and
// whether it is earned, and the best battles of each mode, each naming its kept replay. A battle
// that lifts the player to level 10 and
// passes stage 10 earns those achievements and takes its place among the best.
TEST_F(PlayersSessionTest, AchievementsAndBestBattlesAreKeptAndShown) {
    test::TempFolder folder;
    GameSession::Options options;
    options.replayFolder = folder.path() / "replays";
    GameSession session(std::move(options));
    // A started record one battle short of level 10.
    PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
    PlayerPrefs::SetString("PLAYER_NICKNAME", "Tester");
    PlayerPrefs::SetInt("PLAYER_LEVEL", 9);
    PlayerPrefs::SetInt("PLAYER_EXP", 2470);
    ToLobby(session);

    Tap(session, "TabButton_05");
    Tap(session, "OPTION_ACHIEVEMENT");
    ASSERT_NE(Named("Window_Achievements"), nullptr);
    EXPECT_EQ(Shown("Label_Title"), "Achievements");
    const std::string before = Shown("Label_Achievements");
    for (const char* line :
         {"Ten Together · not yet", "Reach stage 10 in a co-operative battle", "Duel Winner · not yet",
          "Win a duel", "Rising Star · not yet", "Reach player level 10", "Legendary Find · not yet",
          "Find a tier 4 penta item in a box", "Unbroken Line · not yet",
          "Reach stage 25 in a co-operative battle"})
        EXPECT_NE(before.find(line), std::string::npos) << line << " in " << before;
    EXPECT_EQ(Shown("Label_BestBattles"), "Co-op\nnone yet\nDuel\nnone yet");
    Tap(session, "Button_Close");
    EXPECT_EQ(Named("Window_Achievements"), nullptr);

    PlayATeamBattle(session);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_LEVEL"), 10);

    Tap(session, "TabButton_05");
    Tap(session, "OPTION_ACHIEVEMENT");
    const std::string after = Shown("Label_Achievements");
    EXPECT_NE(after.find("Rising Star · earned"), std::string::npos) << after;
    EXPECT_NE(after.find("Ten Together · earned"), std::string::npos) << after;  // the partner held on
    EXPECT_NE(after.find("Unbroken Line · not yet"), std::string::npos) << after;
    EXPECT_EQ(Shown("Label_BestBattles"), "Co-op\n1. stage 19 · replay battle-000001.json\nDuel\nnone yet");
    EXPECT_EQ(PlayerPrefs::GetInt("ACHIEVEMENT_03"), 1) << "kept in the record";
}

// The page keeps its replays in the browser's list, not in files: the best battle says so.
TEST_F(PlayersSessionTest, ABestBattleOnThePageNamesTheBrowsersList) {
    int kept = 0;
    GameSession::Options options;
    options.keepReplay = [&kept](const std::string&) { ++kept; };
    GameSession session(std::move(options));
    ToLobby(session);
    PlayATeamBattle(session);
    ASSERT_EQ(kept, 1);
    Tap(session, "TabButton_05");
    Tap(session, "OPTION_ACHIEVEMENT");
    const std::string best = Shown("Label_BestBattles");
    EXPECT_NE(best.find(" · replay in this browser's list\nDuel"), std::string::npos) << best;
}

}  // namespace
}  // namespace qm::session
