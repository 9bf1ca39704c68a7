/*
 * Checks the battle's geometry and its enemy templates against each other. WalkedLane rebuilds the
 * battle and lets one enemy walk its lane while its position is noted each frame; the cells from
 * BattleLayout::DeckCells are then measured against that path. The other tests compare the two
 * sides' cells directly and instantiate each template to look at its parts and links.
 */
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "platform/Collider.h"
#include "platform/MeshRenderer.h"

namespace qm {
namespace {

using test::BattleFixture;

class BattleLayoutTest : public BattleFixture {
protected:
    // Where an enemy of the lane is, frame by frame, from its spawn point to its lane end.
    std::vector<Vector3> WalkedLane(EnemyManager::GAME_MODE mode, EnemyAI::ENEMY_USER lane) {
        // Each walk starts from an empty engine, because the caller asks for four walks within one
        // test and Build must not meet the objects of the one before.
        Engine::Reset();
        Build(mode);
        enemies->SetEnabled(false);
        GameManager::m_bGamePlay = true;
        EnemyAI* enemy = PlaceEnemy(lane)->_enemyAI;
        std::vector<Vector3> path;
        // The position is noted before the step, so the spawn point comes first. The limit of 45 *
        // 60 = 2700 frames ends the loop for an enemy that never turns inactive, and the caller
        // takes a path of that length as a failure.
        while (enemy->gameObject->activeSelf() && path.size() < 45u * 60u) {
            path.push_back(enemy->transform().position());
            Engine::Step();
        }
        return path;
    }
};

// Units shoot within 7.3; every cell must see a good part of its own lane and stay off the road.
TEST_F(BattleLayoutTest, EveryCellReachesAGoodPartOfItsLane) {
    struct Case {
        EnemyManager::GAME_MODE mode;
        MyDeckAI::DECK_USER side;
        EnemyAI::ENEMY_USER lane;
    };
    for (Case c : {Case{EnemyManager::TEAM, MyDeckAI::ME, EnemyAI::ME},
                   Case{EnemyManager::TEAM, MyDeckAI::AI, EnemyAI::AI},
                   Case{EnemyManager::PVP, MyDeckAI::ME, EnemyAI::ME},
                   Case{EnemyManager::PVP, MyDeckAI::AI, EnemyAI::AI}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " side " << c.side);
        std::vector<Vector3> path = WalkedLane(c.mode, c.lane);
        ASSERT_LT(path.size(), 45u * 60u) << "the enemy never reached its lane end";
        // The lane whose end was reached decides the code: 1 in co-operative mode for either lane,
        // in the duel 11 for ME's lane and 12 for AI's.
        EXPECT_EQ(result->m_iResultCode,
                  c.mode == EnemyManager::TEAM ? 1 : (c.lane == EnemyAI::ME ? 11 : 12));

        std::vector<Vector3> cells = BattleLayout::DeckCells(c.mode, c.side);
        ASSERT_EQ(cells.size(), 15u);
        for (size_t i = 0; i < cells.size(); ++i) {
            int inReach = 0;
            float nearest = 1e9f;
            for (Vector3 p : path) {
                float d = Math::Distance(p, cells[i]);
                inReach += d < 7.3f;
                nearest = std::min(nearest, d);
            }
            // The share is of frames, not of distance, so slow stretches weigh more: on a path of
            // 400 frames at least 100 must lie within 7.3 of the cell.
            EXPECT_GE(static_cast<float>(inReach) / static_cast<float>(path.size()), 0.25f)
                << "cell " << i + 1;
            EXPECT_GE(nearest, 1.5f) << "cell " << i + 1;
            // Comparing only with earlier cells takes each pair once and never a cell with itself.
            for (size_t j = 0; j < i; ++j) EXPECT_GE(Math::Distance(cells[i], cells[j]), 1.5f);
        }
    }
}

TEST_F(BattleLayoutTest, TheTwoSidesBoardsDoNotMeet) {
    for (auto mode : {EnemyManager::TEAM, EnemyManager::PVP}) {
        for (Vector3 mine : BattleLayout::DeckCells(mode, MyDeckAI::ME)) {
            for (Vector3 theirs : BattleLayout::DeckCells(mode, MyDeckAI::AI)) {
                EXPECT_GE(Math::Distance(mine, theirs), 3.0f);
            }
        }
        // In the duel the player's board is the lower half of the screen (+z is up).
        if (mode == EnemyManager::PVP) {
            for (Vector3 mine : BattleLayout::DeckCells(mode, MyDeckAI::ME)) EXPECT_LT(mine.z, 0.0f);
        }
    }
}

TEST_F(BattleLayoutTest, TemplatesAreTellableApartAndReadyToBeHit) {
    std::vector<std::string> models;
    for (int slot : {1, 11, 21, 31, 41, 51}) {
        SCOPED_TRACE(slot);
        GameObject* copy = GameObject::Instantiate(EnemyTemplates::Make(slot), nullptr, {0.0f, 0.0f, 0.0f});
        auto* info = copy->GetComponent<EnemyInfo>();
        auto* ai = copy->GetComponent<EnemyAI>();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(ai, nullptr);
        // The links are checked on the copy, so its two components must point at each other and
        // not back at the template's.
        EXPECT_EQ(info->_enemyAI, ai);
        EXPECT_EQ(ai->_enemyInfo, info);
        EXPECT_EQ(info->e_enemyType, slot == 1 ? EnemyInfo::NORMAL : EnemyInfo::BOSS);
        ASSERT_NE(info->sprite_HP, nullptr);
        ASSERT_NE(info->_enemyMeshRender, nullptr);
        ASSERT_NE(info->g_FrozenEffect, nullptr);
        EXPECT_FALSE(info->g_FrozenEffect->activeSelf());
        ASSERT_NE(info->g_StunEffect, nullptr);
        EXPECT_FALSE(info->g_StunEffect->activeSelf());
        EXPECT_NE(copy->GetComponent<SphereCollider>(), nullptr);
        // The search comes before the push, so a model is compared only with those of earlier
        // slots; a repeated model would fail here.
        EXPECT_EQ(std::find(models.begin(), models.end(), info->_enemyMeshRender->model), models.end());
        models.push_back(info->_enemyMeshRender->model);
    }
    EXPECT_FALSE(EnemyTemplates::Make(2));
}

}  // namespace
}  // namespace qm
