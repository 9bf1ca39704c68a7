/*
 * Checks the damage numbers and the flight of pooled shots. A table test first calls the static
 * damage functions directly, with no scene. The fixture tests then place an enemy and a unit, fire
 * a shot from one of the game's pools and advance the engine step by step. Hits are read back from
 * the fixture's log, while the shot's own active flag shows whether it is still in flight. Nothing
 * happens between steps, so each test must fire before it steps and step before it reads the log.
 */
#include <gtest/gtest.h>

#include "effects/Arrow_Auto.h"
#include "effects/BulletChain.h"
#include "effects/ObjectPool.h"
#include "effects/SkillCollider.h"
#include "support/CombatFixture.h"

namespace qm {
namespace {

using test::CombatFixture;

// Every factor is a 32-bit float and the product is cut toward zero: 2.1f lies just below 2.1, so
// 100 gives 209.
TEST(DamageFactorTest, BaseTimesFactorIsCutTowardZero) {
    // A plain function pointer is enough because the lambdas below capture nothing. They fix the
    // kind as the second argument, while GetLinkDamage already takes only the base and is used as
    // it is.
    struct Case {
        const char* what;
        int (*damage)(int base);
        int base;
        int expected;
    };
    // Neighbouring bases tell cutting from rounding: the poison arrow gives 186 for 100, and with
    // a factor of 1.86 a base of 101 makes 187.86, which must end as 187, not 188. Kinds 13, 14
    // and 19 expect 0 from this function.
    const Case cases[] = {
        {"normal shot", [](int b) { return Arrow_Auto::GetShotDamage(b, 0); }, 100, 100},
        {"normal shot", [](int b) { return Arrow_Auto::GetShotDamage(b, 0); }, 102, 102},
        {"ice arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 11); }, 100, 209},
        {"ice arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 11); }, 101, 212},
        {"ice arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 11); }, 102, 214},
        {"poison arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 12); }, 100, 186},
        {"poison arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 12); }, 101, 187},
        {"poison arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 12); }, 102, 189},
        {"fire arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 13); }, 100, 0},
        {"light arrow", [](int b) { return Arrow_Auto::GetShotDamage(b, 14); }, 100, 0},
        {"light wizard shot", [](int b) { return Arrow_Auto::GetShotDamage(b, 19); }, 100, 0},
        {"chain link", BulletChain::GetLinkDamage, 100, 113},
        {"chain link", BulletChain::GetLinkDamage, 101, 114},
        {"chain link", BulletChain::GetLinkDamage, 102, 115},
        {"ice wizard area", [](int b) { return SkillCollider::GetSkillDamage(b, -16); }, 100, 104},
        {"ice wizard area", [](int b) { return SkillCollider::GetSkillDamage(b, -16); }, 101, 106},
        {"ice wizard area", [](int b) { return SkillCollider::GetSkillDamage(b, -16); }, 102, 107},
        {"fire archer area", [](int b) { return SkillCollider::GetSkillDamage(b, -13); }, 100, 125},
        {"poison wizard area", [](int b) { return SkillCollider::GetSkillDamage(b, -17); }, 100, 95},
        {"fire wizard area", [](int b) { return SkillCollider::GetSkillDamage(b, -18); }, 100, 115},
        {"light wizard area", [](int b) { return SkillCollider::GetSkillDamage(b, -19); }, 100, 85},
        {"unknown area", [](int b) { return SkillCollider::GetSkillDamage(b, -15); }, 100, 0},
        {"unknown area", [](int b) { return SkillCollider::GetSkillDamage(b, -14); }, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.damage(c.base), c.expected) << c.what << " of " << c.base;
}

class ArrowTest : public CombatFixture {
protected:
    // A shot from a pool, handed out at a place toward an enemy for a unit.
    Arrow_Auto* Fire(ObjectPool* pool, Vector3 from, EnemyAI* target, MyDeckAI* unit) {
        // The target may be null, as the last test uses; the unit is the shooter the shot is
        // handed out for.
        GameObject* shot = pool->ObjectMake_Bullet(from, true, target, unit);
        return shot->GetComponent<Arrow_Auto>();
    }
};

TEST_F(ArrowTest, ReachingItsTargetHitsOnceAndHides) {
    EnemyAI* enemy = Enemy({4.0f, 0.0f, 0.0f});
    MyDeckAI* archer = Unit(11, {0.0f, 0.0f, 0.0f});
    Arrow_Auto* arrow = Fire(game->_poolBullet_Arrow, {0.0f, 1.0f, 0.0f}, enemy, archer);

    // Stops at the step in which the arrow hides; the limit of 90 turns an arrow that never lands
    // into a failed check instead of an endless loop.
    for (int frame = 0; frame < 90 && arrow->gameObject->activeSelf(); ++frame) Engine::Step();
    EXPECT_FALSE(arrow->gameObject->activeSelf());
    // Runs on after the arrow has hidden, so that a second hit arriving late would show up in the
    // count below.
    Engine::Steps(45);

    // Must be an ASSERT, since the lines below index the first hit and an empty log would be read
    // out of bounds.
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].enemy, enemy->enemyId);
    EXPECT_EQ(log.hits[0].type, 0);
    EXPECT_EQ(log.hits[0].side, MyDeckAI::ME);
    // A player's grade-1 archer deals 6, and the shot adds 0 to 2 (critical or not, at most 12).
    EXPECT_GE(log.hits[0].damage, 6);
    EXPECT_LE(log.hits[0].damage, 12);
}

TEST_F(ArrowTest, CloseOnTheGroundHitsInTheSameStepEvenFromHighAbove) {
    EnemyAI* enemy = Enemy({0.0f, 0.0f, 0.0f});
    // The arrow starts 0.3 from the enemy along the ground but about 6 away in space, so a hit
    // within one step shows that height does not count.
    Arrow_Auto* arrow = Fire(game->_poolBullet_Arrow, {0.3f, 6.0f, 0.0f}, enemy, Unit(11, {}));
    Engine::Step();
    EXPECT_EQ(log.hits.size(), 1u);
    EXPECT_FALSE(arrow->gameObject->activeSelf());
}

TEST_F(ArrowTest, EachShotKindCarriesItsDamageType) {
    struct Case {
        // A pointer to a member lets the table name a pool before any game object is involved; it
        // is resolved against the fixture's game when the shot is fired.
        ObjectPool* GameManager::*pool;
        int type;
    };
    const Case cases[] = {
        {&GameManager::_poolBullet_Arrow, 0},           {&GameManager::_poolBullet_MagicBall_Fire, 0},
        {&GameManager::_poolBullet_ArcherIce01, 11},    {&GameManager::_poolBullet_ArcherPoison01, 12},
        {&GameManager::_poolBullet_ArcherFire01, 13},   {&GameManager::_poolBullet_ArcherLight01, 14},
        {&GameManager::_poolBullet_WizardPoison01, 17}, {&GameManager::_poolBullet_WizardFire01, 18},
        {&GameManager::_poolBullet_WizardLight01, 19},
    };
    EnemyAI* enemy = Enemy({0.0f, 0.0f, 6.0f});
    MyDeckAI* unit = Unit(11, {});
    for (const Case& c : cases) {
        Arrow_Auto* shot = Fire(game->*c.pool, {0.0f, 1.0f, 0.0f}, enemy, unit);
        // Overwrites the type after the shot is handed out with a value no row expects, so the
        // check passes only if the step itself sets it.
        shot->iDamageType = -1;
        Engine::Step();
        EXPECT_EQ(shot->iDamageType, c.type) << shot->gameObject->name;
        // Takes the shot out of play before the next kind is fired, so it does not fly on through
        // the later steps.
        shot->gameObject->SetActive(false);
    }
}

TEST_F(ArrowTest, OnlyNormalShotsRollTheCriticalHit) {
    // A critical chance of 100 percent: 95 from the penta items and the base 5.
    UIPentagonManager::m_fPentaOptionValue_ARCHER[2] = 95.0f;
    EnemyAI* enemy = Enemy({0.0f, 0.0f, 0.0f});
    MyDeckAI* archer = Unit(11, {});
    for (int i = 0; i < 3; ++i) {
        Fire(game->_poolBullet_Arrow, {0.1f, 1.0f, 0.0f}, enemy, archer);
        Fire(game->_poolBullet_ArcherIce01, {0.1f, 1.0f, 0.0f}, enemy, archer);
        Engine::Step();
    }
    // Three rounds of two shots, each starting 0.1 from the enemy, so one step per round is enough
    // for both to land.
    ASSERT_EQ(log.hits.size(), 6u);
    // Judged by each hit's own type, so the order in which the two shots of a round land does not
    // matter.
    for (const auto& hit : log.hits) EXPECT_EQ(hit.cri, hit.type == 0 ? 1 : 0) << "type " << hit.type;
}

TEST_F(ArrowTest, WithoutATargetTheShotStaysPut) {
    Arrow_Auto* arrow = Fire(game->_poolBullet_Arrow, {1.0f, 1.0f, 1.0f}, nullptr, Unit(11, {}));
    Engine::Steps(10);
    EXPECT_TRUE(arrow->gameObject->activeSelf());
    // Compared exactly, so even a tiny drift over the ten steps would fail.
    EXPECT_EQ(arrow->transform().position(), (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(log.hits.empty());
}

}  // namespace
}  // namespace qm
