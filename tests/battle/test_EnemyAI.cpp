/*
 * Walks enemies along their lanes on a built board and checks where they end, which result code
 * each mode and lane gives, and that the end of the battle stops the others. Movement depends on
 * the static flag GameManager::m_bGamePlay, which a test must set after Build before an enemy
 * moves. The fixture's log and the enemy lists then show what an arrival did. Turning is checked
 * apart from walking, by one direct call.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace qm {
namespace {

using test::BattleFixture;

class EnemyAITest : public BattleFixture {
protected:
    // Steps until the enemy has left the board; false when it never does.
    static bool WalkToTheEnd(EnemyAI* enemy, float seconds = 60.0f) {
        // The engine runs 45 frames a second, so the default of 60 seconds allows 2700 steps. The
        // check after the loop covers an enemy that leaves on the last one.
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) {
            if (!enemy->gameObject->activeSelf()) return true;
            Engine::Step();
        }
        return !enemy->gameObject->activeSelf();
    }
};

TEST_F(EnemyAITest, EachLaneEndsTheBattleWithItsResult) {
    struct Case {
        EnemyManager::GAME_MODE mode;
        EnemyAI::ENEMY_USER lane;
        int code, endStep;
        Vector3 end;     // local position at the lane end
        Vector3 facing;  // the last leg's way
    };
    // In TEAM both lanes give the same code 1, while in PVP the code tells whose lane was passed:
    // 11 for ME and 12 for AI.
    const Case cases[] = {
        {EnemyManager::TEAM, EnemyAI::ME, 1, 3, {10.9f, 0.0f, 17.0f}, {0, 0, 1}},
        {EnemyManager::TEAM, EnemyAI::AI, 1, 3, {0.0f, 0.0f, 0.0f}, {0, 0, -1}},
        {EnemyManager::PVP, EnemyAI::ME, 11, 2, {0.0f, 0.0f, 7.72f}, {0, 0, 1}},
        {EnemyManager::PVP, EnemyAI::AI, 12, 3, {10.9f, 0.0f, 9.72f}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " lane " << c.lane);
        Engine::Reset();
        log = {};
        Build(c.mode);
        enemies->SetEnabled(false);  // only these two enemies: no duel stream
        GameManager::m_bGamePlay = true;
        EnemyAI* first = PlaceEnemy(c.lane)->_enemyAI;
        // Still on the board when the first one arrives, so it can show what the end of the battle
        // does to the rest.
        EnemyAI* second = PlaceEnemy(c.lane)->_enemyAI;
        EXPECT_FLOAT_EQ(first->MOVESPEED, c.mode == EnemyManager::PVP ? 1.1f : 1.2f);

        ASSERT_TRUE(WalkToTheEnd(first));
        EXPECT_EQ(first->moveStep, c.endStep);
        Vector3 at = first->transform().localPosition;
        // One frame's walk is 1.2 / 45, about 0.027, so the tolerance is a little under two steps.
        EXPECT_NEAR(at.x, c.end.x, 0.05f);
        EXPECT_NEAR(at.z, c.end.z, 0.05f);
        EXPECT_GT(glm::dot(first->transform().forward(), c.facing), 0.99f);
        EXPECT_EQ(result->m_iResultCode, c.code);
        EXPECT_FALSE(GameManager::m_bGamePlay);
        ASSERT_EQ(log.leaks.size(), 1u);
        EXPECT_EQ(log.leaks[0].event.code, c.code);
        EXPECT_EQ(enemies->lst_EnemyAI, std::vector<EnemyAI*>{second});

        // The battle is over: the enemy behind stands still, and arriving it opens nothing again.
        Vector3 before = second->transform().localPosition;
        Engine::RunSeconds(1.0f);
        EXPECT_EQ(second->transform().localPosition, before);
        // The code passed here always differs from the one already shown, so a second arrival that
        // replaced the result would be noticed.
        second->EnemyDestroy(c.code == 11 ? 12 : 11);
        EXPECT_EQ(result->m_iResultCode, c.code);
        EXPECT_EQ(log.results.size(), 1u);
        EXPECT_TRUE(enemies->lst_EnemyAI.empty());
        EXPECT_TRUE(enemies->lst_EnemyAI_ME.empty());
        EXPECT_TRUE(enemies->lst_EnemyAI_AI.empty());
        EXPECT_FALSE(second->gameObject->activeSelf());
    }
}

TEST_F(EnemyAITest, StandsStillWhileTheBattleIsNotRunning) {
    Build(EnemyManager::TEAM);
    EnemyAI* enemy = PlaceEnemy(EnemyAI::ME)->_enemyAI;
    Vector3 start = enemy->transform().localPosition;
    Engine::RunSeconds(2.0f);
    EXPECT_EQ(enemy->transform().localPosition, start);
    GameManager::m_bGamePlay = true;
    Engine::Step();
    // One frame of 1/45 s at speed 1.2, along the lane's first leg.
    EXPECT_NEAR(enemy->transform().localPosition.z, start.z + 1.2f / 45.0f, 1e-5f);
}

TEST_F(EnemyAITest, TurnsByANormalisedBlendOfItsRotations) {
    Build(EnemyManager::TEAM);
    EnemyAI* enemy = PlaceEnemy(EnemyAI::ME)->_enemyAI;
    Quaternion from = enemy->transform().localRotation;
    Quaternion toward = Math::LookRotation({1.0f, 0.0f, 0.0f});
    enemy->LookTarget({1.0f, 0.0f, 0.0f});
    float t = 2.0f * Time::deltaTime;
    Quaternion expected = glm::normalize(from * (1.0f - t) + toward * t);
    Quaternion turned = enemy->transform().localRotation;
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.0f, 1e-6f);
    // A spherical blend would have turned by exactly t of the quarter turn; the linear one does not.
    float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(turned, from)))));
    // At 45 frames a second t is about 0.044: a spherical blend would turn 4 degrees, the
    // normalised linear one about 3.65.
    EXPECT_GT(std::abs(angle - 90.0f * t), 1e-3f);
}

}  // namespace
}  // namespace qm
