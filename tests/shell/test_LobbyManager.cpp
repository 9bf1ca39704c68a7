/*
 * Drives the lobby by taps and swipes and checks which battle is loaded and what it costs. A duel
 * spends a key at the press, waits half a second and then fades to its scene; a team battle fades
 * at once and costs no key. The battle scenes only note their names, so the list of names tells
 * what was started. A second fixture repeats the random draw of an opponent to check the range of
 * levels and the make-up of nicknames.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SnapScrollList.h"
#include "progression/Global.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIShopManager.h"
#include "shell/CommonInfo_AI.h"
#include "shell/FadeManager.h"
#include "shell/LobbyManager.h"
#include "support/LobbyFixture.h"

namespace qm {
namespace {

class LobbyManagerTest : public test::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Stand-in battles: the test only needs to know which one was loaded.
        SceneManager::Register("Game_Team", [this] { loaded.push_back("Game_Team"); });
        SceneManager::Register("Game_Pvp", [this] { loaded.push_back("Game_Pvp"); });
    }

    void OpenLobbyWithKeys(int keys) {
        // Stored before the lobby starts, so the lobby comes up with this count; the controller's
        // static instance is read only after that.
        UIShopManager::GAMEKEY_PVP(keys);
        StartLobby();
        lobby = LobbyManager::_incetance;
        ASSERT_NE(lobby, nullptr);
    }
    std::string KeyLabel() const { return lobby->lbl_HaveGameKey_PVP->text; }
    bool Fading() const { return lobby->_fadeManager->g_Fade->activeSelf(); }

    LobbyManager* lobby = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(LobbyManagerTest, OpensOnTheCooperativeModeOfTheBattleTab) {
    OpenLobbyWithKeys(2);
    EXPECT_TRUE(lobby->Button_TeamPlay->activeInHierarchy());
    EXPECT_FALSE(lobby->Button_PvpPlay->activeSelf());
    EXPECT_TRUE(lobby->TeamPlay_REWARD->activeSelf());
    EXPECT_FALSE(lobby->PvpPlay_REWARD->activeSelf());
    EXPECT_TRUE(Named("Tab_Battle")->activeSelf());
    EXPECT_EQ(lobby->text_mode01->text, "Cooperation-mode");
    EXPECT_EQ(lobby->text_mode02->text, "Fight-mode");
    EXPECT_FALSE(lobby->bEnterFlag);
}

TEST_F(LobbyManagerTest, ASwipeOverTheCarouselTogglesTheMode) {
    OpenLobbyWithKeys(2);
    GameObject* list = lobby->_playModeList->gameObject;
    Vector2 at = *Input::ScreenPointOf(list);
    Input::PointerDown(at);
    // Dragging 300 to the left brings up the next panel, the duel.
    Input::PointerMove({at.x - 300.0f, at.y});
    Input::PointerUp({at.x - 300.0f, at.y});
    Engine::Step();
    EXPECT_EQ(lobby->_playModeList->currentPanel(), LobbyManager::kPanelPvp);
    EXPECT_TRUE(lobby->Button_PvpPlay->activeSelf());
    EXPECT_FALSE(lobby->Button_TeamPlay->activeSelf());
    EXPECT_EQ(KeyLabel(), "2 owned");

    Tap("GotoGameMode_TEAM");
    EXPECT_TRUE(lobby->Button_TeamPlay->activeSelf());
    EXPECT_FALSE(lobby->PvpPlay_REWARD->activeSelf());
}

TEST_F(LobbyManagerTest, TheKeyIsSpentAtThePressAndTheDuelLoadsHalfASecondLater) {
    OpenLobbyWithKeys(1);
    Tap("GotoGameMode_PVP");
    Tap("Button_PvpPlay");
    // The key goes from 1 to 0 at the press itself, although the fade has not begun.
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
    EXPECT_EQ(KeyLabel(), "0 owned");
    EXPECT_FALSE(Fading());

    // A second press during the wait finds no key left and gets the toast; it neither takes the
    // count below 0 nor loads the duel twice.
    Tap("Button_PvpPlay");
    EXPECT_EQ(ToastText(), "Insufficient Key");
    // 0.4 s is still inside the half-second wait, and the further 0.1 s completes it.
    Engine::RunSeconds(0.4f);
    EXPECT_FALSE(Fading());
    Engine::RunSeconds(0.1f);
    EXPECT_TRUE(Fading());
    Engine::RunSeconds(FadeManager::kFadeSeconds + 3.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Game_Pvp"});
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
}

TEST_F(LobbyManagerTest, WithoutKeysEveryPressIsToldSoAndNothingChanges) {
    OpenLobbyWithKeys(0);
    Tap("GotoGameMode_PVP");
    // A refusal must leave nothing behind: the flag stays down and the count stays at 0, so each
    // later press gets the same answer.
    for (int press = 0; press < 3; ++press) {
        Tap("Button_PvpPlay");
        EXPECT_EQ(ToastText(), "Insufficient Key") << press;
        EXPECT_FALSE(lobby->bEnterFlag);
    }
    Engine::RunSeconds(3.0f);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LobbyManagerTest, TeamThenDuelQuicklyLoadsOnlyTheTeamBattleAndSpendsNothing) {
    OpenLobbyWithKeys(3);
    Tap("Button_TeamPlay");
    // The fade already covers the screen; a press in the same frame still reaches the controller.
    lobby->GotoGameMode_PVP();
    // With the team battle already under way this call must be ignored, which the three unspent
    // keys confirm.
    lobby->PlayPvpMode();
    Engine::RunSeconds(FadeManager::kFadeSeconds + 3.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Game_Team"});
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 3);
}

TEST_F(LobbyManagerTest, TheNicknameButtonShowsOnlyUntilANicknameIsChosen) {
    for (int changes : {0, 1}) {
        SCOPED_TRACE(changes);
        // Drops the lobby of the round before; the count has to be stored after this and before
        // the new lobby opens.
        Engine::Reset();
        Global::NICK_CHANGE_COUNT(changes);
        OpenLobbyWithKeys(0);
        EXPECT_EQ(lobby->g_NickInputButton->activeSelf(), changes == 0);
    }
}

class OpponentDrawTest : public test::RecordFixture {};

TEST_F(OpponentDrawTest, TheOpponentsLevelFollowsThePlayersLevel) {
    struct Case {
        int player, lowest, highest;
    };
    // In the rows from 7 up the draw reaches five levels either side, so 7 gives 2 to 12, while
    // levels 1 and 6 both give 1 to 4. The opponent may pass the player's top level: 60 gives up
    // to 65.
    for (Case c : {Case{1, 1, 4}, Case{6, 1, 4}, Case{7, 2, 12}, Case{50, 45, 55}, Case{60, 55, 65},
                   Case{std::numeric_limits<int>::max(), 55, 65}}) {  // an edited level counts as the top
        UIPlayerInfo::PLAYER_LEVEL(c.player);
        // Both start values lie outside the expected ranges, so the first draw replaces them.
        int low = 1000, high = -1000;
        // The ends are compared exactly, so both must turn up; with at most 11 levels to draw
        // from, 400 fairly even draws make that all but certain.
        for (int draw = 0; draw < 400; ++draw) {
            CommonInfo_AI::InitMatchingUser();
            low = std::min(low, CommonInfo_AI::m_iMatchingLevel);
            high = std::max(high, CommonInfo_AI::m_iMatchingLevel);
        }
        EXPECT_EQ(low, c.lowest) << "player level " << c.player;
        EXPECT_EQ(high, c.highest) << "player level " << c.player;
    }
}

TEST_F(OpponentDrawTest, NicknamesAreGeneratedWithSevenDigitsOrTakenFromTheTable) {
    // At 70 in 100, 500 draws give about 350 generated names. The standard deviation is about 10,
    // so bounds 50 away on either side are rarely missed by chance.
    int generated = 0;
    for (int draw = 0; draw < 500; ++draw) {
        CommonInfo_AI::InitMatchingUser();
        const std::string& name = CommonInfo_AI::m_MatchingNickName;
        ASSERT_NE(name, "Player#");
        if (name.rfind("Player#", 0) != 0) {
            // The search starts at the second entry, so the table's first entry does not count as
            // a valid nickname.
            const auto& table = CommonInfo_AI::GetNickNameTable;
            EXPECT_NE(std::find(table.begin() + 1, table.end(), name), table.end()) << name;
            continue;
        }
        ++generated;
        // The prefix is 7 characters long, so "Player#1234567" leaves "1234567".
        const std::string digits = name.substr(7);
        ASSERT_EQ(digits.size(), 7u) << name;
        EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << name;
        // With 0 and 9 ruled out as first digit, the number lies between 1000000 and 8999999.
        EXPECT_NE(digits[0], '0') << name;
        EXPECT_NE(digits[0], '9') << name;
    }
    // About 70 in 100 are generated.
    EXPECT_GT(generated, 300);
    EXPECT_LT(generated, 400);
}

}  // namespace
}  // namespace qm
