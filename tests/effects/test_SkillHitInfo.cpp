/*
 * Checks when a skill area hurts the enemies inside it, how much and how often, and how runes
 * change its size. Most tests build a one-copy pool by hand, show its area through ObjectMake with
 * a unit as owner, run the engine and read the fixture's hit log. The last test takes an area from
 * the battle's own pool instead. With a single copy in the ring, a second ObjectMake reuses the
 * same area, which is how the tests reach what is left over from an earlier showing.
 */
#include <gtest/gtest.h>

#include "effects/ObjectPool.h"
#include "effects/SkillCollider.h"
#include "effects/SkillHitInfo.h"
#include "support/CombatFixture.h"

namespace qm {
namespace {

using test::CombatFixture;

class SkillHitInfoTest : public CombatFixture {
protected:
    // A pool of one skill area of radius 1 (times `size`) whose trigger part waits `delay` seconds.
    ObjectPool* AreaPool(int damageType, float delay, float size = 1.0f) {
        GameObject* object = GameObject::Create("pool_TestArea");
        auto* pool = object->AddComponent<ObjectPool>();
        GameObject* area = GameObject::Create("TestArea", object);
        // This is the base size that the rune multiplies, so the scale test can tell scaling from
        // simply setting a value.
        area->transform.localScale = Vector3{size};
        auto* info = area->AddComponent<SkillHitInfo>();
        info->fColliderOnDelay = delay;
        GameObject* trigger = GameObject::Create("SkillCollider", area);
        trigger->AddComponent<SphereCollider>()->SetTrigger(true);
        trigger->GetComponent<SphereCollider>()->radius = 1.0f;
        info->_skillCollider = trigger->AddComponent<SkillCollider>();
        // The log reports this number as the hit's type, which lets a test tie a hit to the area
        // it built.
        info->_skillCollider->iSkillDamageType = damageType;
        // Left hidden, so that the hand-out is what shows the area and starts its delay.
        area->SetActive(false);
        pool->g_Object.push_back(area);
        return pool;
    }
};

TEST_F(SkillHitInfoTest, HurtsEachEnemyInsideOnceAfterItsDelay) {
    EnemyAI* inside1 = Enemy({0.5f, 0.0f, 0.0f});
    EnemyAI* inside2 = Enemy({-0.5f, 0.0f, 0.5f});
    EnemyAI* outside = Enemy({3.0f, 0.0f, 0.0f});
    ObjectPool* pool = AreaPool(-16, 0.5f);
    // The enemies inside stand 0.5 and about 0.71 from the centre, within the radius of 1; the
    // third stands 3 away.
    pool->ObjectMake({0.0f, 0.0f, 0.0f}, true, Bystander(64));

    Engine::RunSeconds(0.45f);
    EXPECT_TRUE(log.hits.empty()) << "the trigger part waits its delay";
    Engine::RunSeconds(2.0f);  // overlapping on, with no further hits

    for (EnemyAI* enemy : {inside1, inside2}) {
        ASSERT_EQ(log.Of(enemy->enemyId).size(), 1u);
        EXPECT_EQ(log.Of(enemy->enemyId)[0].type, -16);
        // A player's grade-4 wizard deals 116, and 0 to 2 more, times 1.05.
        EXPECT_GE(log.Of(enemy->enemyId)[0].damage, 121);
        // 116 * 1.05 is 121.8 and 118 * 1.05 is 123.9; cut toward zero, they give the bounds 121
        // and 123.
        EXPECT_LE(log.Of(enemy->enemyId)[0].damage, 123);
    }
    EXPECT_TRUE(log.Of(outside->enemyId).empty());
}

// A copy taken again from the ring is shown afresh: its trigger part waits the delay once more
// rather than hitting the moment the copy appears.
TEST_F(SkillHitInfoTest, AReusedAreaWaitsItsDelayAgain) {
    ObjectPool* pool = AreaPool(-18, 0.5f);
    MyDeckAI* wizard = Bystander(81);
    // The first showing is far from where the enemy will stand and outlasts the 0.5 s delay, so
    // the trigger part is already on when the copy is taken again.
    pool->ObjectMake({20.0f, 0.0f, 0.0f}, true, wizard);
    Engine::RunSeconds(1.0f);

    EnemyAI* enemy = Enemy({0.0f, 0.0f, 0.0f});
    pool->ObjectMake({0.0f, 0.0f, 0.0f}, true, wizard);
    Engine::RunSeconds(0.45f);
    EXPECT_TRUE(log.hits.empty());
    // 0.65 s after the second showing the new delay has passed, and the hit must have come.
    Engine::RunSeconds(0.2f);
    EXPECT_EQ(log.Of(enemy->enemyId).size(), 1u);
}

TEST_F(SkillHitInfoTest, WithoutADelayItHurtsOnTheFirstFrame) {
    EnemyAI* enemy = Enemy({0.0f, 0.0f, 0.0f});
    AreaPool(-19, 0.0f)->ObjectMake({0.0f, 0.0f, 0.0f}, true, Bystander(91));
    Engine::Step();
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].enemy, enemy->enemyId);
    EXPECT_EQ(log.hits[0].type, -19);
}

TEST_F(SkillHitInfoTest, TheAreaRuneOfItsOwnersSideScalesIt) {
    struct Case {
        int type;
        int rune;
        MyDeckAI::DECK_USER owner;
        float scale;
    };
    // A rune value is a percentage: 20 makes the scale 1.2. The last case fills cell 65, which
    // enlarges type -16, to show that type -15 ignores it.
    const Case cases[] = {
        {-13, 35, MyDeckAI::ME, 1.2f}, {-16, 65, MyDeckAI::ME, 1.2f},
        {-17, 75, MyDeckAI::AI, 1.2f}, {-18, 85, MyDeckAI::ME, 1.2f},
        {-19, 95, MyDeckAI::AI, 1.2f}, {-15, 65, MyDeckAI::ME, 1.0f},  // a type without an area rune
    };
    for (const Case& c : cases) {
        Build(EnemyManager::TEAM);
        float* runes = c.owner == MyDeckAI::ME ? UIRuneManager::m_fRuneOptionValue
                                               : UIRuneManager::m_fRuneOptionValue_AI;
        float* otherRunes = c.owner == MyDeckAI::ME ? UIRuneManager::m_fRuneOptionValue_AI
                                                    : UIRuneManager::m_fRuneOptionValue;
        runes[c.rune] = 20.0f;
        // Reading the wrong table would give 2 * 1.5 = 3 instead of 2 * 1.2 = 2.4.
        otherRunes[c.rune] = 50.0f;  // the other side's table is not read
        ObjectPool* pool = AreaPool(c.type, 0.0f, 2.0f);
        GameObject* area = pool->ObjectMake({}, true, Bystander(61, c.owner));
        EXPECT_FLOAT_EQ(area->transform.localScale.x, 2.0f * c.scale) << "type " << c.type;
        EXPECT_FLOAT_EQ(area->transform.localScale.z, 2.0f * c.scale) << "type " << c.type;
        // Shown again, it is sized afresh, not once more on top.
        area = pool->ObjectMake({}, true, Bystander(61, c.owner));
        // Scaling on top of the earlier showing would give 2 * 1.2 * 1.2 = 2.88.
        EXPECT_FLOAT_EQ(area->transform.localScale.y, 2.0f * c.scale) << "type " << c.type;
        // The rune tables are static and outlive the case, so both cells are cleared before
        // another case or test reads them.
        runes[c.rune] = 0.0f;
        otherRunes[c.rune] = 0.0f;
    }
}

TEST_F(SkillHitInfoTest, TheGamesWizardIceAreaHurtsWhereItIsMade) {
    EnemyAI* enemy = Enemy({2.0f, 0.0f, 3.0f});
    game->_poolBullet_WizardIce01->ObjectMake(enemy->transform().position(), true, Bystander(61));
    Engine::Step();
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].type, -16);
    EXPECT_EQ(log.hits[0].side, MyDeckAI::ME);
}

}  // namespace
}  // namespace qm
