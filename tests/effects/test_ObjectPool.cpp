/*
 * Checks that an ObjectPool hands out its copies as a ring, and that each hand-out places,
 * restarts and equips the copy it gives. Pools are built by hand from small template functions, so
 * a test chooses the ring's size and the components on its copies. The ring tests follow the
 * cursor iObjectCount and the copies' hiding times; the projectile tests look at the copy right
 * after the hand-out, without stepping the engine.
 */
#include <vector>

#include <gtest/gtest.h>

#include "battle/EnemyAI.h"
#include "battle/MyDeckAI.h"
#include "effects/Arrow_Auto.h"
#include "effects/AutoHide.h"
#include "effects/BulletChain.h"
#include "effects/ObjectPool.h"
#include "effects/SkillCollider.h"
#include "effects/SkillHitInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// A pool at the origin whose copies are all hidden, as a scene starts them.
class ObjectPoolTest : public test::EngineFixture {
protected:
    ObjectPool* pool = nullptr;

    // The copies are children of the pool's object. That object stays at the origin, so a copy's
    // local position equals its world position and the tests may compare either.
    ObjectPool* MakePool(int size, const Template& copy) {
        GameObject* object = GameObject::Create("pool");
        auto* made = object->AddComponent<ObjectPool>();
        for (int i = 0; i < size; ++i) {
            GameObject* c = GameObject::Instantiate(copy, object, Vector3{0.0f});
            // Hidden from the start, so a copy that is found active must have been handed out by
            // the test.
            c->SetActive(false);
            made->g_Object.push_back(c);
        }
        return made;
    }

    static GameObject* Effect() {
        GameObject* object = GameObject::Create("effect");
        // One second is 45 engine steps, the figure on which the step counts in the reuse test
        // rest.
        object->AddComponent<AutoHide>()->fDelay = 1.0f;
        return object;
    }
};

TEST_F(ObjectPoolTest, RingHandsOutInTurnAndTakesTheOldestBackWhenShort) {
    pool = MakePool(3, Effect);
    const Vector3 places[] = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    std::vector<GameObject*> given;
    for (Vector3 place : places) given.push_back(pool->ObjectMake(place, true));

    ASSERT_EQ(given.size(), 4u);
    EXPECT_EQ(given[0], pool->g_Object[0]);
    EXPECT_EQ(given[1], pool->g_Object[1]);
    EXPECT_EQ(given[2], pool->g_Object[2]);
    EXPECT_EQ(given[3], pool->g_Object[0]);
    // Four requests on three copies use the indices 0, 1, 2 and 0, which leaves the cursor at 1.
    EXPECT_EQ(pool->iObjectCount, 1);
    EXPECT_EQ(pool->g_Object[0]->transform.position(), places[3]) << "the oldest copy jumps to the new place";
    for (GameObject* copy : pool->g_Object) EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ObjectPoolTest, ReusedCopyStartsAfresh) {
    pool = MakePool(1, Effect);
    GameObject* copy = pool->ObjectMake({0.0f, 0.0f, 0.0f}, true);
    Engine::Steps(30);
    // Thirty steps into the first showing, the only copy is taken again. After 30 more, the first
    // showing's 45 steps would be over but the second is only at 30; another 16 bring it to 46,
    // just past its end.
    pool->ObjectMake({5.0f, 0.0f, 0.0f}, false);
    Engine::Steps(30);  // past the first showing's second, within the second's
    EXPECT_TRUE(copy->activeSelf());
    Engine::Steps(16);
    EXPECT_FALSE(copy->activeSelf()) << "it hides itself a second after its last showing";
}

TEST_F(ObjectPoolTest, EmptyRingOrMissingCopyHandsOutNothing) {
    pool = MakePool(0, Effect);
    EXPECT_EQ(pool->ObjectMake({1.0f, 0.0f, 0.0f}, true), nullptr);
    EXPECT_EQ(pool->ObjectMake_ItemValue({1.0f, 0.0f, 0.0f}, true, 1, 5), nullptr);
    EXPECT_EQ(pool->ObjectMake_LABEL_TweenPos_Color({1.0f, 0.0f, 0.0f}, "5", "red"), nullptr);
    // With no copies there is nothing to move past, so the cursor stays at 0 after all three
    // calls.
    EXPECT_EQ(pool->iObjectCount, 0);

    // Two empty places let the cursor be seen moving from 0 to 1. With a single one it would wrap
    // back to 0 and look as if it had not moved.
    pool->g_Object = {nullptr, nullptr};
    EXPECT_EQ(pool->ObjectMake_Bullet({1.0f, 0.0f, 0.0f}, true, nullptr, nullptr), nullptr);
    EXPECT_EQ(pool->iObjectCount, 1) << "the cursor moves on past a missing copy";
}

// The three projectile hand-outs give the copy its unit (and its target) and restart it.
class ProjectileHandOutTest : public ObjectPoolTest {
protected:
    // Bare components on objects of their own. The tests compare their pointers and use the
    // enemy's transform, so no battle has to be built around them.
    MyDeckAI* unit = nullptr;
    EnemyAI* enemy = nullptr;

    void SetUp() override {
        ObjectPoolTest::SetUp();
        unit = GameObject::Create("unit")->AddComponent<MyDeckAI>();
        enemy = GameObject::Create("enemy")->AddComponent<EnemyAI>();
    }
};

TEST_F(ProjectileHandOutTest, ShotIsAimedAtTheEnemyForTheUnitAndFacesNowhere) {
    pool = MakePool(2, [] {
        GameObject* object = GameObject::Create("arrow");
        object->AddComponent<Arrow_Auto>()->_missileType = Arrow_Auto::ARROW;
        return object;
    });
    // Turned beforehand, because a fresh copy is unrotated anyway; only a turned one can show that
    // the hand-out resets the rotation.
    pool->g_Object[0]->transform.localRotation = Math::Euler(0.0f, 90.0f, 0.0f);
    GameObject* copy = pool->ObjectMake_Bullet({1.0f, 1.0f, 2.0f}, true, enemy, unit);

    ASSERT_EQ(copy, pool->g_Object[0]);
    auto* shot = copy->GetComponent<Arrow_Auto>();
    EXPECT_EQ(pool->_arrow, shot);
    EXPECT_EQ(shot->EnemyAiTarget, enemy);
    EXPECT_EQ(shot->_myDeckAI, unit);
    EXPECT_EQ(copy->transform.localPosition, (Vector3{1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(copy->transform.localRotation, Math::kIdentity);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ProjectileHandOutTest, SkillAreaAndItsTriggerPartBothKnowTheUnit) {
    pool = MakePool(1, [] {
        GameObject* object = GameObject::Create("area");
        auto* area = object->AddComponent<SkillHitInfo>();
        // The trigger part sits on a child object and is reached through this link, so the
        // hand-out has to pass the unit on to it as well as to the area.
        area->_skillCollider = GameObject::Create("trigger", object)->AddComponent<SkillCollider>();
        return object;
    });
    GameObject* copy = pool->ObjectMake({3.0f, 0.0f, 4.0f}, true, unit);

    auto* area = copy->GetComponent<SkillHitInfo>();
    EXPECT_EQ(area->_myDeckAI, unit);
    EXPECT_EQ(area->_skillCollider->_myDeckAI, unit);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ProjectileHandOutTest, ChainIsRememberedAndGivenTheUnit) {
    pool = MakePool(1, [] {
        GameObject* object = GameObject::Create("chain");
        object->AddComponent<BulletChain>();
        return object;
    });
    // The chain finds no enemy to fly to and hides during this very call. Its unit, its position
    // and the pool's record of it must be set all the same, so they are checked on a hidden
    // object.
    GameObject* copy = pool->ObjectMake_BulletChain({0.0f, 0.0f, 6.0f}, true, &enemy->transform(), unit);

    auto* chain = copy->GetComponent<BulletChain>();
    EXPECT_EQ(pool->_currentBulletChain, chain);
    EXPECT_EQ(chain->_myDeckAI, unit);
    EXPECT_EQ(copy->transform.localPosition, (Vector3{0.0f, 0.0f, 6.0f}));
    EXPECT_FALSE(copy->activeSelf()) << "with no other enemy near, the chain's flight hides it at once";
}

}  // namespace
}  // namespace qm
