/*
 * Hits, poisons and kills enemies on a built board and checks the damage, effects, sounds, status
 * changes, timing and pay that follow. Most tests go through SetDamage, whose type number selects
 * both the effect and whether health is lost, and whose unit supplies the penta options and the
 * side to be paid. Results are read from the enemy itself, from the effect pools' counts and from
 * the fixture's log, which also records the frame of each event. Since log, gold and options last
 * beyond one engine reset, table-driven tests clear what they count before each case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"

namespace qm {
namespace {

using test::BattleFixture;

class EnemyInfoTest : public BattleFixture {
protected:
    MyDeckAI* archer = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        archer = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
    }

    // Health and type are written after the enemy has been placed, so a BOSS made here keeps the
    // given health and is not tripled. Both health fields get the same value, which makes the bar
    // start full.
    EnemyInfo* Enemy(float hp, EnemyInfo::E_EnemyType type = EnemyInfo::NORMAL) {
        EnemyInfo* enemy = PlaceEnemy(EnemyAI::ME);
        enemy->e_enemyType = type;
        enemy->fCurrentHP = hp;
        enemy->fLastHP = hp;
        return enemy;
    }
    float Speed(EnemyInfo* enemy) const { return enemy->_enemyAI->moveSpeed; }
    static Color ColourOf(EnemyInfo* enemy) { return enemy->_enemyMeshRender->color; }
};

TEST_F(EnemyInfoTest, HitsAddTheirBonusesInTurnCutToWholePoints) {
    struct Case {
        int damage, cri, type;
        bool boss;
        float criPenta, skillPenta, bossPenta;
        int expected;
    };
    // The bonuses run in the order critical, skill, boss, each worked out on the total so far and
    // cut before the next. A critical 10 becomes 15, and the boss bonus is then taken from 15. The
    // products just under 3 arise because 0.01 has no exact float form.
    const Case cases[] = {
        {0, 0, 0, false, 0, 0, 0, 1},  // nothing still takes 1
        {-7, 0, 0, false, 0, 0, 0, 1},
        {10, 1, 0, false, 0, 0, 0, 15},  // critical bonus 50; no skill bonus on a normal shot
        {10, 1, 0, true, 0, 0, 20, 17},  // 20 x 0.01 x 15 is just under 3
        {10, 0, 0, false, 0, 30, 0, 10},
        {10, 0, 144, false, 0, 30, 0, 12},   // 30 x 0.01 x 10 is just under 3 as well
        {10, 1, -13, false, 25, 30, 0, 22},  // critical 75: 10 + 7; then skill 30: 17 + trunc(5.1)
        {10, 0, -10, true, 0, 30, 20, 10},   // a poison tick has no skill or boss bonus
        {10, 2, 0, false, 0, 0, 0, 10},      // only 1 means critical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " cri " << c.cri << " type " << c.type);
        Engine::Reset();
        log = {};
        Build(EnemyManager::TEAM);
        // The archer from SetUp belongs to the world before Engine::Reset, so each case needs a
        // new one.
        archer = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
        // Options 3, 4 and 5 are the critical, skill and boss bonuses of the player's archers, the
        // kind of unit that makes the hit.
        UIPentagonManager::m_fPentaOptionValue_ARCHER[3] = c.criPenta;
        UIPentagonManager::m_fPentaOptionValue_ARCHER[4] = c.skillPenta;
        UIPentagonManager::m_fPentaOptionValue_ARCHER[5] = c.bossPenta;
        EnemyInfo* enemy = Enemy(1000.0f, c.boss ? EnemyInfo::BOSS : EnemyInfo::NORMAL);

        enemy->SetDamage(c.damage, c.cri, nullptr, c.type, archer);
        ASSERT_EQ(log.hits.size(), 1u);
        EXPECT_EQ(log.hits[0].event.damage, c.expected);
        EXPECT_FLOAT_EQ(enemy->fCurrentHP, 1000.0f - static_cast<float>(c.expected));
        // The bar shows the share of the full health left, and 1000 is the full health given
        // above.
        EXPECT_FLOAT_EQ(enemy->sprite_HP->fillAmount(), enemy->fCurrentHP / 1000.0f);
    }
}

TEST_F(EnemyInfoTest, DamageTypesMakeTheirEffectsSoundsAndStatus) {
    using Pool = ObjectPool* GameManager::*;
    struct Case {
        int type;
        bool damages;
        // Pools are named by pointer to member because the game object that holds them is built
        // again for each case.
        std::vector<Pool> effects;
        const char* sound;   // "" for none
        const char* status;  // "" for none
    };
    // Types 13 and 16 to 19 only show their hit and take no health, while their negatives do the
    // damage and, for -16, -17 and -19, set the status. Type 14 makes a chain effect as well as
    // its hit, and 144 makes the hit alone.
    const Case cases[] = {
        {0, true, {&GameManager::_poolBullet_ArrowHit}, "", ""},
        {11, true, {&GameManager::_poolBullet_ArcherIceHit01}, "_skill_Archer_IceHit", "freeze"},
        {12, true, {&GameManager::_poolBullet_ArcherPoisonHit01}, "_skill_Archer_PoisonHit", "poison"},
        {13, false, {&GameManager::_poolBullet_ArcherFireHit01}, "_skill_Archer_FireHit", ""},
        {14,
         true,
         {&GameManager::_poolBullet_ArcherLightHit01, &GameManager::_poolBullet_ArcherLightChain01},
         "",
         ""},
        {16, false, {&GameManager::_poolBullet_ArrowHit}, "", ""},
        {17, false, {&GameManager::_poolBullet_WizardPoisonHit01}, "_skill_Wizard_PoisonHit", ""},
        {18, false, {&GameManager::_poolBullet_WizardFireHit01}, "_skill_Wizard_FireHit", ""},
        {19, false, {&GameManager::_poolBullet_WizardLightHit01}, "_skill_Wizard_LightHit", ""},
        {144, true, {&GameManager::_poolBullet_ArcherLightHit01}, "", ""},
        {-13, true, {&GameManager::_poolBullet_ArrowHit}, "", ""},
        {-16, true, {}, "", "slow"},
        {-17, true, {}, "", "poison"},
        {-18, true, {&GameManager::_poolBullet_ArrowHit}, "", ""},
        {-19, true, {}, "", "stun"},
        {-10, true, {}, "", ""},
        {7, true, {&GameManager::_poolBullet_ArrowHit}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Engine::Reset();
        log = {};
        heard.clear();
        Build(EnemyManager::TEAM, true);
        archer = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
        EnemyInfo* enemy = Enemy(1000.0f);

        enemy->SetDamage(10, 0, nullptr, c.type, archer);
        EXPECT_EQ(enemy->fCurrentHP < 1000.0f, c.damages);
        // The damage number appears only when health is lost, so it is checked here and left out
        // of the loop below.
        EXPECT_EQ(game->_poolDamageText->iObjectCount, c.damages ? 1 : 0);
        for (Pool pool : kEffectPools) {
            if (pool == &GameManager::_poolDamageText) continue;
            // Going through each pool in the list, not only the expected ones, also catches an
            // effect that should not have appeared.
            bool expected = std::find(c.effects.begin(), c.effects.end(), pool) != c.effects.end();
            EXPECT_EQ((game->*pool)->iObjectCount, expected ? 1 : 0);
        }
        // Comparing whole lists checks that the sound was played once and that no other was heard.
        EXPECT_EQ(heard, std::string(c.sound).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.sound});
        ASSERT_EQ(log.statuses.size(), std::string(c.status).empty() ? 0u : 1u);
        if (!log.statuses.empty()) {
            EXPECT_EQ(std::string(log.statuses[0].event.what), c.status);
        }
    }
}

TEST_F(EnemyInfoTest, AFullFreezeIsNotRenewed) {
    Build(EnemyManager::TEAM);
    EnemyInfo* enemy = Enemy(1000.0f);
    enemy->SetDamage(10, 0, nullptr, 11, archer);
    EXPECT_FLOAT_EQ(Speed(enemy), 0.0f);
    EXPECT_TRUE(enemy->g_FrozenEffect->activeSelf());
    EXPECT_EQ(ColourOf(enemy), (Color{0.0f, 0.23f, 1.0f, 1.0f}));

    Engine::RunSeconds(2.0f);
    // The current frame number. The length of the freeze so far is this minus the frame logged
    // with its status.
    int elapsed = Time::frameCount;
    enemy->SetDamage(10, 0, nullptr, 11, archer);
    // A renewed freeze would have logged a second status.
    EXPECT_EQ(log.statuses.size(), 1u);

    // The first freeze's 3.5 s end it; the second hit did not lengthen it.
    Engine::Steps(FramesFor(3.5f) - (elapsed - log.statuses[0].frame) - 1);
    // One frame before the end the enemy still stands, so this check and the next pin the length
    // to the exact frame.
    EXPECT_FLOAT_EQ(Speed(enemy), 0.0f);
    Engine::Step();
    EXPECT_FLOAT_EQ(Speed(enemy), 1.2f);
    EXPECT_FLOAT_EQ(enemy->fFrozenValue, 0.0f);
    EXPECT_FALSE(enemy->g_FrozenEffect->activeSelf());
    EXPECT_EQ(ColourOf(enemy), Color::White());
}

TEST_F(EnemyInfoTest, TheFirstSlowToEndRestoresTheFullSpeed) {
    Build(EnemyManager::TEAM);
    EnemyInfo* enemy = Enemy(1000.0f);
    enemy->SetDamage(10, 0, nullptr, -16, archer);
    EXPECT_FALSE(enemy->g_FrozenEffect->activeSelf());
    // One second at 45 frames, so that the two slows have different ends.
    Engine::Steps(45);
    enemy->SetDamage(10, 0, nullptr, -16, archer);
    // The value agrees with 1.2 cut to 55 percent twice, once for each slow: 0.66, then 0.363.
    EXPECT_NEAR(Speed(enemy), 0.363f, 1e-6f);

    // Counts the 6.3 s from the first slow: 45 frames have already passed, and the last one is
    // left for the step below.
    Engine::Steps(FramesFor(6.3f) - 45 - 1);
    EXPECT_NEAR(Speed(enemy), 0.363f, 1e-6f);
    Engine::Step();
    EXPECT_FLOAT_EQ(Speed(enemy), 1.2f);  // although the second slow runs for another second
    EXPECT_FLOAT_EQ(enemy->fFrozenValue, 0.0f);
    // Long enough for the second slow to end as well, which must not raise the speed above 1.2.
    Engine::RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(Speed(enemy), 1.2f);
}

TEST_F(EnemyInfoTest, AStunStopsTheEnemyAndItsEndRestoresTheNormalSpeed) {
    Build(EnemyManager::TEAM);
    EnemyInfo* enemy = Enemy(1000.0f);
    enemy->SetDamage(10, 0, nullptr, -16, archer);  // slowed first
    enemy->SetDamage(10, 0, nullptr, -19, archer);
    EXPECT_FLOAT_EQ(Speed(enemy), 0.0f);
    EXPECT_TRUE(enemy->bStunState);
    EXPECT_TRUE(enemy->g_StunEffect->activeSelf());

    // Stops on the last frame of the 2.2 s stun, with the enemy still at rest.
    Engine::Steps(FramesFor(2.2f) - 1);
    EXPECT_FLOAT_EQ(Speed(enemy), 0.0f);
    Engine::Step();
    EXPECT_FLOAT_EQ(Speed(enemy), 1.2f);  // the slow still runs, but the stun restores full speed
    EXPECT_FALSE(enemy->bStunState);
    EXPECT_FALSE(enemy->g_StunEffect->activeSelf());
}

TEST_F(EnemyInfoTest, PoisonTicksOnItsClockAndCanComeBackAfterIt) {
    Build(EnemyManager::TEAM);
    MyDeckAI* poisoner = MakeUnit(MyDeckAI::ME, MyDeckAI::POISON, 21);
    EnemyInfo* enemy = Enemy(1000.0f);
    // Taken just before the poison, so tick frames can be counted from it.
    int start = Time::frameCount;
    enemy->SetPoison(4, poisoner);
    enemy->SetPoison(4, poisoner);  // never stacks
    EXPECT_EQ(ColourOf(enemy), (Color{0.1f, 1.0f, 0.1f, 1.0f}));
    // The last tick comes at about 4 s, so 10 s leaves room for its wait and for a fifth tick that
    // must not come.
    Engine::RunSeconds(10.0f);

    // Ticks 0.13, 1.41, 2.69, 3.97 s after the poison, each wait ending on a whole frame.
    int tick = FramesFor(0.13f), rest = FramesFor(1.15f);
    std::vector<int> frames;
    for (const auto& hit : log.hits) {
        EXPECT_EQ(hit.event.type, -10);
        EXPECT_EQ(hit.event.damage, 3);  // trunc(0.45 x 6) + at least 1
        frames.push_back(hit.frame - start);
    }
    // Tick n comes after n short waits and n - 1 long ones. The sum is made in frames because each
    // wait is rounded up to a whole frame by itself, and adding seconds first could land on
    // another frame.
    EXPECT_EQ(frames, (std::vector<int>{tick, 2 * tick + rest, 3 * tick + 2 * rest, 4 * tick + 3 * rest}));
    EXPECT_EQ(log.statuses.size(), 1u);
    // Four ticks of 3 take 12 from 1000.
    EXPECT_FLOAT_EQ(enemy->fCurrentHP, 988.0f);
    EXPECT_FALSE(enemy->bPoisonState);
    EXPECT_EQ(ColourOf(enemy), Color::White());
}

TEST_F(EnemyInfoTest, PoisonCanStartAgainOnlyAfterItsLastWait) {
    Build(EnemyManager::TEAM);
    MyDeckAI* poisoner = MakeUnit(MyDeckAI::ME, MyDeckAI::POISON, 21);
    EnemyInfo* enemy = Enemy(1000.0f);
    enemy->SetPoison(4, poisoner);
    while (log.hits.size() < 4) Engine::Step();
    // 1.45 s after the last tick: its 1.15 s wait and 0.3 s more.
    Engine::Steps(FramesFor(1.15f) + FramesFor(0.3f) - 1);
    // One frame too early: the poison is refused and no second status is logged. After one more
    // step the same call is accepted, which fixes the limit to the frame.
    enemy->SetPoison(4, poisoner);
    EXPECT_EQ(log.statuses.size(), 1u);
    Engine::Step();
    enemy->SetPoison(4, poisoner);
    EXPECT_EQ(log.statuses.size(), 2u);
}

TEST_F(EnemyInfoTest, AKillPaysTheSideOfTheUnitThatMadeIt) {
    struct Case {
        MyDeckAI::DECK_USER owner;
        bool byPoison;
        int playerGold, computerGold;
    };
    // The player starts with 10 gold and the computer side with 0. A kill at gold level 0 pays 2,
    // so one of them rises to 12 or to 2 and the other keeps its start.
    for (Case c : {Case{MyDeckAI::ME, false, 12, 0}, Case{MyDeckAI::ME, true, 12, 0},
                   Case{MyDeckAI::AI, false, 10, 2}, Case{MyDeckAI::AI, true, 10, 2}}) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " poison " << c.byPoison);
        Engine::Reset();
        // Gold is static and is not part of the engine's world, so the pay of the case before
        // would otherwise still be there.
        ResetBattleState();
        log = {};
        Build(EnemyManager::TEAM, true);
        MyDeckAI* unit = MakeUnit(c.owner, MyDeckAI::POISON, 21);
        // Three points are exactly one poison tick of this unit, and the direct hit of 5 also
        // kills at once.
        EnemyInfo* enemy = Enemy(3.0f);
        // Gives the unit a target that the death has to clear, so that it does not go on aiming at
        // an enemy that has left the board.
        unit->enemyTarget = enemy->_enemyAI;

        if (c.byPoison) {
            enemy->SetPoison(4, unit);
            // The first tick comes after 0.13 s and the second only at 1.41 s, so one second holds
            // just the killing tick.
            Engine::RunSeconds(1.0f);
        } else {
            enemy->SetDamage(5, 0, nullptr, 0, unit);
        }
        EXPECT_EQ(enemy->e_enemyState, EnemyInfo::DIE);
        EXPECT_FALSE(enemy->gameObject->activeSelf());
        EXPECT_TRUE(enemies->lst_EnemyAI.empty());
        EXPECT_EQ(unit->enemyTarget, nullptr);
        EXPECT_EQ(GameManager::GameGold, c.playerGold);
        EXPECT_EQ(goldLabel->text, std::to_string(c.playerGold));
        EXPECT_EQ(AIDeckManager::AI_GameGold, c.computerGold);
        bool mine = c.owner == MyDeckAI::ME;
        // The player's kill shows its own death effect and the gold text. The computer's shows
        // only the other death effect.
        EXPECT_EQ(game->_poolDeadEffect_ME->iObjectCount, mine ? 1 : 0);
        EXPECT_EQ(game->_poolImageText->iObjectCount, mine ? 1 : 0);
        EXPECT_EQ(game->_poolDeadEffect_AI->iObjectCount, mine ? 0 : 1);
        ASSERT_EQ(log.kills.size(), 1u);
        EXPECT_EQ(log.kills[0].event.side, static_cast<int>(c.owner));
        // Nothing more reaches a dead enemy.
        enemy->SetDamage(5, 0, nullptr, 0, unit);
        EXPECT_EQ(log.hits.size(), 1u);
    }
}

TEST_F(EnemyInfoTest, AHitWithoutAUnitPaysNobody) {
    Build(EnemyManager::TEAM);
    EnemyInfo* enemy = Enemy(5.0f, EnemyInfo::BOSS);
    // A skill hit on a boss would take both bonuses from its unit's options. With no unit the
    // damage stays at 10, which still kills, and neither side's gold moves from its start.
    enemy->SetDamage(10, 0, nullptr, 144, nullptr);
    EXPECT_EQ(enemy->e_enemyState, EnemyInfo::DIE);
    EXPECT_EQ(GameManager::GameGold, 10);
    EXPECT_EQ(AIDeckManager::AI_GameGold, 0);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].event.damage, 10);
}

TEST_F(EnemyInfoTest, ABossTriplesItsHealthWhenItStarts) {
    Build(EnemyManager::TEAM);
    EnemyInfo* boss = PlaceEnemy(EnemyAI::ME, 21, 3);
    EXPECT_EQ(boss->e_enemyType, EnemyInfo::BOSS);
    // The ordinary enemy below is placed with the same last argument and has 54, so the boss has 3
    // x 54 = 162. The full health is tripled as well, which keeps the bar at full.
    EXPECT_FLOAT_EQ(boss->fCurrentHP, 162.0f);
    EXPECT_FLOAT_EQ(boss->fLastHP, 162.0f);
    EnemyInfo* ordinary = PlaceEnemy(EnemyAI::ME, 1, 3);
    EXPECT_FLOAT_EQ(ordinary->fLastHP, 54.0f);
}

}  // namespace
}  // namespace qm
