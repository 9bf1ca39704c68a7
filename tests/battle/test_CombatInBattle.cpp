#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyInfo.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/UIDeckManager.h"
#include "effects/ObjectPool.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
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

// The duel makes its enemies in the middle of a frame, at their lane's start, where a skill area may
// already lie: the area's hit in that same frame must find a walking enemy at full health.
TEST_F(CombatInBattleTest, AnEnemyMadeInsideASkillAreaTakesItsHitInFull) {
    struct Case {
        const char* area;
        ObjectPool* GameManager::*pool;
        int waveLevel;  ///< the duel's wave level before the enemy: 2 makes a boss
        float speed;    ///< its speed once the hit has landed
        bool boss;
    };
    constexpr float kDuelSpeed = 1.1f;
    for (const Case& c : {Case{"stun", &GameManager::_poolBullet_WizardLightHit01, 0, 0.0f, false},
                          Case{"slow", &GameManager::_poolBullet_WizardIce01, 0, kDuelSpeed * 0.55f, false},
                          Case{"boss hit", &GameManager::_poolBullet_WizardFireHit01, 2, kDuelSpeed, true}}) {
        SCOPED_TRACE(c.area);
        Engine::Reset();
        ClearBattleState();
        RegisterGameScenes();
        GameManager* game = LoadBattle("Game_Pvp");
        EnemyManager* enemies = game->_enemyManager;
        enemies->bossMakeCount_PVP_ME = c.waveLevel;
        BattleLog::listener = &log;
        log = {};
        // On to two frames before the first pair: the area is laid down, then the pair comes.
        const float frame = Time::kFrameSeconds;
        while (!GameManager::m_bGamePlay || enemies->fRegenTimer + frame + frame < enemies->fRegenTime)
            Engine::Step();
        ASSERT_TRUE(enemies->lst_EnemyAI_ME.empty());
        (game->*c.pool)->ObjectMake(enemies->t_EnemyRespawn->transform.position(), false, nullptr);
        Engine::Step();
        ASSERT_TRUE(enemies->lst_EnemyAI_ME.empty());
        Engine::Step();
        ASSERT_EQ(enemies->lst_EnemyAI_ME.size(), 1u);

        EnemyAI* enemy = enemies->lst_EnemyAI_ME[0];
        EnemyInfo* info = enemy->_enemyInfo;
        float madeWith = static_cast<float>(EnemyManager::GetEnemyStartHP(c.waveLevel + 1));
        ASSERT_EQ(info->e_enemyType == EnemyInfo::BOSS, c.boss);
        const float full = c.boss ? madeWith * 3.0f : madeWith;
        int damage = 0;
        for (const BattleLog::Hit& hit : log.hits)
            if (hit.enemy == enemy->enemyId) damage += hit.damage;
        ASSERT_GT(damage, 0) << "the area hit the enemy in the frame it was made";
        Engine::Step();  // its first frame
        EXPECT_FLOAT_EQ(enemy->MOVESPEED, kDuelSpeed);
        EXPECT_FLOAT_EQ(enemy->moveSpeed, c.speed);
        EXPECT_FLOAT_EQ(info->fLastHP, full);
        EXPECT_FLOAT_EQ(info->fCurrentHP, full - static_cast<float>(damage));
    }
}

// A finger that lets a unit go over a walking enemy, not over a cell, puts it back on its cell: the
// board records it there, and from there it shoots.
TEST_F(CombatInBattleTest, AUnitDroppedOnAnEnemyGoesBackToItsCell) {
    GameManager* game = LoadBattle("Game_Team");
    EnemyManager* enemies = game->_enemyManager;
    while (!GameManager::m_bGamePlay || enemies->lst_EnemyAI_ME.empty()) Engine::Step();
    ASSERT_TRUE(UIDeckManager::_incetance->MakeDeck(11));
    Engine::Step();
    DeckPosition* cell = game->_deckPositions[0];
    DeckInfo* unit = cell->haveDeckInfo;
    ASSERT_NE(unit, nullptr);

    std::optional<Vector2> from = Input::ScreenPointOf(unit->gameObject);
    std::optional<Vector2> onto = Input::ScreenPointOf(enemies->lst_EnemyAI_ME[0]->gameObject);
    ASSERT_TRUE(from && onto);
    Input::PointerDown(*from);
    Engine::Step();
    Input::PointerMove(*onto);
    Engine::Step();
    ASSERT_NE(unit->transform().position(), cell->transform().position()) << "carried over the lane";
    Input::PointerUp(*onto);
    Engine::Step();

    EXPECT_FALSE(unit->bSelect);
    EXPECT_EQ(cell->haveDeckInfo, unit);
    EXPECT_EQ(unit->DeckPosition, 1);
    EXPECT_EQ(unit->transform().position(), cell->transform().position());
}

}  // namespace
}  // namespace qm
