/*
 * Tests the static reporting calls that turn one-based achievement and leaderboard numbers into
 * the configured ids and pass them to the game services client. A scripted client, renewed for
 * each test, records the reports. Numbers outside the configured lists must leave those records
 * empty.
 */
#include <string>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/ScriptedGameServices.h"
#include "services/Cs_AchievementManager.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class Cs_AchievementManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        services = &GameServices::Reset();
    }

    ScriptedGameServices* services = nullptr;
};

// The first Instance() call creates the game object and logs it; the ids are copied from
// BuildSettings by position, so their order there decides which number reports which achievement.
TEST_F(Cs_AchievementManagerTest, IsMadeOnDemandWithTheConfiguredIds) {
    LogCapture log;
    Cs_AchievementManager* manager = Cs_AchievementManager::Instance();
    EXPECT_TRUE(log.Contains("AchievementManager Instance Create"));
    EXPECT_EQ(manager->gameObject->name, "AchievementManager");
    for (int n = 0; n < 5; ++n) EXPECT_EQ(manager->m_szAchievementCode[n], BuildSettings::kAchievementIds[n]);
    EXPECT_EQ(manager->m_szLeaderBoardCode[0], BuildSettings::kLeaderboardId);
}

// Numbers count from 1 while the id arrays count from 0: achievement 5 must report
// kAchievementIds[4]. Completion is sent as a progress of 100.
TEST_F(Cs_AchievementManagerTest, ReportsGoToTheClientByNumber) {
    Cs_AchievementManager::AchievementComplete(1);
    Cs_AchievementManager::AchievementComplete(5);
    // Larger than a 32-bit integer can hold, so a narrowing anywhere on the way to the client
    // would show up as a different score.
    Cs_AchievementManager::SaveLeaderBoard(1, 5000000000LL);
    Cs_AchievementManager::ShowLeaderBoard();
    ASSERT_EQ(services->progressReports.size(), 2u);
    EXPECT_EQ(services->progressReports[0].achievementId, BuildSettings::kAchievementIds[0]);
    EXPECT_EQ(services->progressReports[1].achievementId, BuildSettings::kAchievementIds[4]);
    EXPECT_DOUBLE_EQ(services->progressReports[1].progress, 100.0);
    ASSERT_EQ(services->scoreReports.size(), 1u);
    EXPECT_EQ(services->scoreReports[0].score, 5000000000LL);
    EXPECT_EQ(services->scoreReports[0].leaderboardId, BuildSettings::kLeaderboardId);
    EXPECT_EQ(services->leaderboardShown, 1);
    // Lets the pending answers arrive while the test is still running; their callbacks must cope
    // with a player who is not signed in.
    Engine::Step();  // the ignored answers of a signed-out player
}

TEST_F(Cs_AchievementManagerTest, NumbersOutsideTheListsDoNothing) {
    // Tries both edges of the range 1 to 5 and a negative number. The leaderboard list has a
    // single entry, so 2 is already outside it.
    for (int n : {0, 6, -1}) Cs_AchievementManager::AchievementComplete(n);
    for (int n : {0, 2}) Cs_AchievementManager::SaveLeaderBoard(n, 10);
    EXPECT_TRUE(services->progressReports.empty());
    EXPECT_TRUE(services->scoreReports.empty());
}

}  // namespace
}  // namespace qm
