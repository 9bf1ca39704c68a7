#include <string>

#include <gtest/gtest.h>

#include "battle/BattleMeter.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Time.h"
#include "progression/CommonInfo.h"
#include "progression/UIGameResult.h"
#include "shell/UIManager.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

class DuelStageTest : public test::BattleSceneFixture {};

// The top bar reads the stage the duel is at, the one its result will name, and never moves a rule:
// the co-operative stage count stays where the duel leaves it.
TEST_F(DuelStageTest, TheStageLabelFollowsTheDuelsStageToItsResult) {
    GameManager* game = LoadBattle("Game_Pvp");
    ASSERT_NE(game, nullptr);
    EnemyManager* enemies = EnemyManager::_incetance;
    // A full board holds the duel long enough to rise a stage or two.
    Engine::RunSeconds(3.5f);
    CommonInfo::_incetance->SetGold(100000);
    for (int i = 0; i < 15; ++i) Tap("_uiDeckInfo/0");
    int seenStage = 0;
    while (!UIManager::_incetance->_uiGameResult->gameObject->activeSelf() && Time::time < 600.0f) {
        Engine::Step();
        if (enemies->bossMakeCount_PVP_ME < 1) continue;
        EXPECT_EQ(game->lbl_StageText->text, GameManager::StageText(enemies->bossMakeCount_PVP_ME));
        seenStage = enemies->bossMakeCount_PVP_ME;
    }
    EXPECT_GE(seenStage, 2) << "the duel went on long enough to rise a stage";
    // The enemy that got through came in this stage or an earlier one, never a later one.
    ASSERT_TRUE(BattleMeter::_incetance->stats().ending().ended);
    EXPECT_LE(BattleMeter::_incetance->stats().ending().stage, seenStage);
    EXPECT_EQ(game->StageCount, 1);
}

}  // namespace
}  // namespace qm
