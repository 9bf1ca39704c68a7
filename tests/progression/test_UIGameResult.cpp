/*
 * Drives the battle result screen without playing a battle. The fixture builds an inactive battle
 * object and an inactive screen and wires them together with a player panel; the tests then set a
 * stage, a group count or saved points and call ShowGameResult. The code passed in picks the path:
 * 12 is a won duel, 11 a lost one, 1 a co-op battle, and 5 stands for a code the screen does not
 * know. Experience goes through the player panel, which reports level-ups back to the screen,
 * while rank points and the co-op count go to saved state.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/LobbyEvent.h"
#include "progression/ShopFixture.h"
#include "progression/UIGameResult.h"
#include "progression/UIPlayerInfo.h"

namespace qm {
namespace {

TEST(ResultExperience, DuelByGroupsAndCoOpByStage) {
    struct Case {
        int value;
        int exp;
    };
    // The rate is not flat: one group pays 8, five pay 45 (9 each) and ten pay 94 (9.4 each). A
    // battle with no groups pays nothing.
    const std::vector<Case> duel = {{0, 0}, {1, 8}, {5, 45}, {10, 94}};
    const std::vector<Case> coOp = {{1, 8}, {10, 90}, {20, 186}, {100, 1001}};
    for (const Case& c : duel) EXPECT_EQ(UIGameResult::GetPvpExp(c.value), c.exp) << c.value;
    for (const Case& c : coOp) EXPECT_EQ(UIGameResult::GetTeamExp(c.value), c.exp) << c.value;
}

// Shares one wired screen between the tests through raw pointers. The objects come from
// GameObject::Create and AddComponent, and the fixture itself deletes none of them.
class UIGameResultTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The battle's managers without their opening: only what the result reads.
        GameObject* battle = GameObject::Create("Battle");
        battle->SetActive(false);
        game = battle->AddComponent<GameManager>();
        enemies = battle->AddComponent<EnemyManager>();
        game->_enemyManager = enemies;
        GameManager::m_bGamePlay = true;

        GameObject* screen = GameObject::Create("GameResult");
        // Starts hidden, so a test can tell whether ShowGameResult opened it.
        screen->SetActive(false);
        result = screen->AddComponent<UIGameResult>();
        result->_gameManager = game;
        auto label = [screen](const char* name) {
            return GameObject::Create(name, screen)->AddComponent<Label>();
        };
        result->lbl_StageCount = label("stage");
        result->lbl_GetExp = label("exp");
        result->lbl_GetRankPoint = label("rankPoint");
        result->lbl_RankGaugeValue = label("rankGauge");
        result->sprite_RankGauge = GameObject::Create("gauge", screen)->AddComponent<Sprite>();
        result->g_WinImage = GameObject::Create("win", screen);
        result->g_LoseImage = GameObject::Create("lose", screen);
        result->g_RankUpEffect = GameObject::Create("rankUp", screen);
        result->t_NextRankParent = GameObject::Create("nextRank", screen);
        GameObject* panel = GameObject::Create("PlayerInfo", screen);
        result->_uiPlayerInfo = panel->AddComponent<UIPlayerInfo>();
        // The link back is what lets a level-up found by the panel switch on g_LevelUP and fill
        // lbl_myLevel on this screen.
        result->_uiPlayerInfo->_uiGameResult = result;
        result->g_LevelUP = GameObject::Create("levelUp", screen);
        result->g_LevelUP->SetActive(false);
        result->lbl_myLevel = label("myLevel");
    }
    void TearDown() override {
        // The flag is static and outlives the fixture's objects, so it is cleared here to keep a
        // running battle from leaking into the next test.
        GameManager::m_bGamePlay = false;
        ShopFixture::TearDown();
    }

    GameManager* game = nullptr;
    EnemyManager* enemies = nullptr;
    UIGameResult* result = nullptr;
};

TEST_F(UIGameResultTest, DuelPaysExperienceAndRankPoints) {
    struct Case {
        int code;
        int groups;
        int pointsBefore;
        std::string exp;
        std::string rankLabel;
        int pointsAfter;
        std::string gauge;
        bool rankUp;
    };
    // A win adds 25 points and a loss takes 14, stopping at 0 as in 10 - 14. The gauge keeps the
    // end of the rank held before the battle: 30 + 25 shows 55/50, and 160 - 14 shows 146/280. The
    // rank-up effect goes with points that reach that end, so it also shows for 5025/4400.
    const std::vector<Case> cases = {
        {12, 1, 0, "+8", "[FFDD00]+25p", 25, "25/50", false},
        {12, 5, 30, "+45", "[FFDD00]+25p", 55, "55/50", true},
        {11, 10, 10, "+94", "[F35254]-14p", 0, "0/50", false},
        {11, 0, 160, "+0", "[F35254]-14p", 146, "146/280", false},
        {12, 0, 4390, "+0", "[FFDD00]+25p", 4415, "4415/4400", true},
        {12, 0, 5000, "+0", "[FFDD00]+25p", 5025, "5025/4400", true},  // past the top of the scale
    };
    for (const Case& c : cases) {
        // Experience and level are reset for each row. Otherwise the earlier gains would add up
        // and the stored total could not be compared with the label.
        PlayerPrefs::SetInt("PLAYER_EXP", 0);
        UIPlayerInfo::PLAYER_LEVEL(1);
        CommonInfo::MY_RANK_EXP(c.pointsBefore);
        enemies->bossMakeCount_PVP_ME = c.groups;
        // ShowGameResult clears this flag, so it must be raised again or the check after the call
        // would prove nothing from the second row on.
        GameManager::m_bGamePlay = true;
        result->ShowGameResult(c.code);
        EXPECT_FALSE(GameManager::m_bGamePlay);
        EXPECT_TRUE(result->gameObject->activeSelf());
        EXPECT_EQ(result->lbl_GetExp->text, c.exp) << c.code << " " << c.groups;
        // Drops the leading "+", so "+45" is compared as 45.
        EXPECT_EQ(UIPlayerInfo::PLAYER_EXP(), std::stoi(c.exp.substr(1)));
        EXPECT_EQ(result->lbl_GetRankPoint->text, c.rankLabel);
        EXPECT_EQ(CommonInfo::MY_RANK_EXP(), c.pointsAfter);
        EXPECT_EQ(result->lbl_RankGaugeValue->text, c.gauge);
        EXPECT_EQ(result->g_RankUpEffect->activeSelf(), c.rankUp) << c.gauge;
        EXPECT_EQ(result->g_WinImage->activeSelf(), c.code == 12);
        EXPECT_EQ(result->g_LoseImage->activeSelf(), c.code == 11);
        // A duel must leave the co-op battle count alone.
        EXPECT_EQ(LobbyEvent::GAMERESULT_TEAM(), 0);
    }
}

TEST_F(UIGameResultTest, CoOpCountsTheBattleAndPaysByStage) {
    struct Case {
        int stage;
        std::string label;
        std::string exp;
    };
    const std::vector<Case> cases = {
        {1, "STAGE 01", "+8"}, {10, "STAGE 10", "+90"}, {100, "STAGE 100", "+1001"}};
    int battles = 0;
    for (const Case& c : cases) {
        game->StageCount = c.stage;
        result->ShowGameResult(1);
        EXPECT_EQ(result->lbl_StageCount->text, c.label);
        EXPECT_EQ(result->lbl_GetExp->text, c.exp);
        // The count is not reset between rows, so it must read 1, 2 and 3 after the three battles.
        EXPECT_EQ(LobbyEvent::GAMERESULT_TEAM(), ++battles);
    }
    EXPECT_EQ(CommonInfo::MY_RANK_EXP(), 0);
}

TEST_F(UIGameResultTest, ALevelUpShowsItsSign) {
    game->StageCount = 10;  // 90 experience passes the first threshold at 55
    result->ShowGameResult(1);
    EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), 2);
    EXPECT_TRUE(result->g_LevelUP->activeSelf());
    EXPECT_EQ(result->lbl_myLevel->text, "Lv.2");
}

TEST_F(UIGameResultTest, AGainPastTheTopLevelShowsOneLevelUpToSixty) {
    UIPlayerInfo::PLAYER_LEVEL(59);
    UIPlayerInfo::PLAYER_EXP(109000);
    Global::MY_RUNESTONE(0);
    // 109000 + 4325 = 113325, beyond both limits. Walking the table without stopping at level 60
    // would count a second level-up and pay 4 stones instead of 2.
    game->StageCount = 400;  // 4325 experience: past 109350 (level 60) and the table's 113070
    result->ShowGameResult(1);
    EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_LEVEL"), 60);
    EXPECT_EQ(result->lbl_myLevel->text, "Lv.60");
    EXPECT_EQ(Global::MY_RUNESTONE(), 2) << "one level-up";
}

TEST_F(UIGameResultTest, TheCoOpCountStopsAtTheEndOfInt) {
    // One more battle on top of this would overflow an int, so the count has to stay where it is.
    LobbyEvent::GAMERESULT_TEAM(std::numeric_limits<int>::max());
    game->StageCount = 1;
    result->ShowGameResult(1);
    EXPECT_EQ(LobbyEvent::GAMERESULT_TEAM(), std::numeric_limits<int>::max());
}

TEST_F(UIGameResultTest, AnyOtherCodeOnlyStopsTheBattle) {
    result->ShowGameResult(5);
    EXPECT_FALSE(GameManager::m_bGamePlay);
    EXPECT_FALSE(result->gameObject->activeSelf());
    EXPECT_EQ(UIPlayerInfo::PLAYER_EXP(), 0);
    EXPECT_EQ(LobbyEvent::GAMERESULT_TEAM(), 0);
}

TEST_F(UIGameResultTest, TheLobbyButtonActsOnce) {
    int lobbies = 0;
    SceneManager::Register("Lobby", [&lobbies] { ++lobbies; });
    result->gameObject->SetActive(true);
    // Two presses before the next frame must ask for one scene change. The first sets bEnterFlag,
    // and the lobby is built when the engine steps.
    result->GotoLobby();
    result->GotoLobby();
    EXPECT_TRUE(result->bEnterFlag);
    Engine::Step();
    EXPECT_EQ(lobbies, 1);
    // Replaces the builder above, which refers to a local counter that is gone once this test
    // returns.
    SceneManager::Register("Lobby", [] {});
}

}  // namespace
}  // namespace qm
