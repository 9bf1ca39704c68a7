#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/GameManager.h"
#include "battle/UIDeckManager.h"
#include "platform/Engine.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

class Hits : public BattleLog {
public:
    std::vector<Hit> hits;
    std::vector<Kill> kills;
    void OnHit(const Hit& e) override { hits.push_back(e); }
    void OnKill(const Kill& e) override { kills.push_back(e); }
};

// The game's own co-operative battle: a summoned archer finds the lanes within its reach, shoots,
// fires its skill and is paid for its kills.
class CombatInBattleTest : public test::BattleSceneFixture {
protected:
    Hits log;

    void SetUp() override {
        BattleSceneFixture::SetUp();
        std::fill(std::begin(UIRuneManager::m_fRuneOptionValue), std::end(UIRuneManager::m_fRuneOptionValue),
                  0.0f);
        std::fill(std::begin(UIPentagonManager::m_fPentaOptionValue_ARCHER),
                  std::end(UIPentagonManager::m_fPentaOptionValue_ARCHER), 0.0f);
    }
    void TearDown() override {
        BattleLog::listener = nullptr;
        BattleSceneFixture::TearDown();
    }
};

TEST_F(CombatInBattleTest, ASummonedArcherShootsTheWavesAndEarnsItsKills) {
    LoadBattle("Game_Team");
    BattleLog::listener = &log;
    Engine::RunSeconds(3.0f);  // the opening is over and the first waves walk
    ASSERT_TRUE(GameManager::m_bGamePlay);
    ASSERT_TRUE(UIDeckManager::_incetance->MakeDeck(11));
    int goldBefore = GameManager::GameGold;
    Engine::RunSeconds(16.0f);

    std::vector<BattleLog::Hit> mine;
    for (const auto& hit : log.hits) {
        if (hit.side == 0 && hit.deck == 11) mine.push_back(hit);
    }
    ASSERT_GE(mine.size(), 6u);
    // Five normal arrows, then the ice skill.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(mine[i].type, 0) << i;
    EXPECT_EQ(mine[5].type, 11);

    int paid = 0;
    for (const auto& kill : log.kills) paid += kill.side == 0 ? kill.gold : 0;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(GameManager::GameGold, goldBefore + paid);
}

}  // namespace
}  // namespace qm
