#include <gtest/gtest.h>

#include <vector>

#include "effects/BulletChain.h"
#include "effects/ObjectPool.h"
#include "platform/MeshRenderer.h"
#include "support/CombatFixture.h"

namespace qm {
namespace {

using test::CombatFixture;

class BulletChainTest : public CombatFixture {
protected:
    ObjectPool* chains = nullptr;

    void SetUp() override {
        CombatFixture::SetUp();
        chains = game->_poolBullet_ArcherLightChain01;
    }

    // The chain a light arrow's hit on this enemy starts.
    BulletChain* StartChain(EnemyAI* hit, MyDeckAI* unit) {
        GameObject* object =
            chains->ObjectMake_BulletChain(hit->transform().position(), true, &hit->transform(), unit);
        return object->GetComponent<BulletChain>();
    }

    // Five enemies around (x, z), each within 4 of it, made after the one that is hit there.
    std::vector<EnemyAI*> Ring(float x, float z) {
        const Vector3 offsets[] = {{1.0f, 0, 0}, {0, 0, 1.5f}, {-2.0f, 0, 0}, {0, 0, -2.5f}, {2.0f, 0, 2.0f}};
        std::vector<EnemyAI*> ring;
        for (Vector3 offset : offsets) ring.push_back(Enemy(Vector3{x, 0.0f, z} + offset));
        return ring;
    }

    int LinkHits(const EnemyAI* enemy) const {
        int links = 0;
        for (const auto& hit : log.Of(enemy->enemyId)) links += hit.type == 144 ? 1 : 0;
        return links;
    }
};

TEST_F(BulletChainTest, LinksReachThreeEnemiesOrMoreWithTheChainRune) {
    struct Case {
        float rune;
        int linked;
    };
    for (Case c : {Case{0.0f, 3}, Case{2.0f, 5}}) {
        Build(EnemyManager::TEAM);
        chains = game->_poolBullet_ArcherLightChain01;
        UIRuneManager::m_fRuneOptionValue[45] = c.rune;
        EnemyAI* first = Enemy({0.0f, 0.0f, 0.0f});
        std::vector<EnemyAI*> ring = Ring(0.0f, 0.0f);
        Enemy({9.0f, 0.0f, 0.0f});  // out of reach
        StartChain(first, Bystander(41));
        Engine::RunSeconds(3.0f);

        EXPECT_EQ(LinkHits(first), 0) << "the enemy that started the chain is passed over";
        // The search keeps the order in which the enemies were made.
        for (size_t i = 0; i < ring.size(); ++i) {
            EXPECT_EQ(LinkHits(ring[i]), static_cast<int>(i) < c.linked ? 1 : 0)
                << "rune " << c.rune << ", enemy " << i;
        }
        EXPECT_EQ(log.hits.size(), static_cast<size_t>(c.linked));
        UIRuneManager::m_fRuneOptionValue[45] = 0.0f;
    }
}

TEST_F(BulletChainTest, EachLinkDealsTheUnitsDamageTimesTheLinkFactor) {
    EnemyAI* first = Enemy({0.0f, 0.0f, 0.0f});
    Ring(0.0f, 0.0f);
    StartChain(first, Bystander(44));  // a grade-4 archer of the player deals 71 + 1
    Engine::RunSeconds(3.0f);
    ASSERT_EQ(log.hits.size(), 3u);
    // 72 to 74 times 1.13, cut toward zero.
    for (const auto& hit : log.hits) {
        EXPECT_GE(hit.damage, 81);
        EXPECT_LE(hit.damage, 83);
    }
}

TEST_F(BulletChainTest, WithNobodyNearItHidesAtOnce) {
    EnemyAI* first = Enemy({0.0f, 0.0f, 0.0f});
    Enemy({5.0f, 0.0f, 0.0f});
    BulletChain* chain = StartChain(first, Bystander(41));
    EXPECT_FALSE(chain->gameObject->activeSelf());
    Engine::RunSeconds(1.0f);
    EXPECT_TRUE(log.hits.empty());
}

TEST_F(BulletChainTest, ADeadEnemyInTheChainIsPassedWithoutHarm) {
    EnemyAI* first = Enemy({0.0f, 0.0f, 0.0f});
    std::vector<EnemyAI*> ring = Ring(0.0f, 0.0f);
    StartChain(first, Bystander(41));
    ring[0]->_enemyInfo->SetDamage(2000000, 0, nullptr, 0, nullptr);  // dies before the chain arrives
    Engine::RunSeconds(3.0f);
    EXPECT_EQ(LinkHits(ring[0]), 0);
    EXPECT_EQ(LinkHits(ring[1]), 1);
    EXPECT_EQ(LinkHits(ring[2]), 1);
    EXPECT_EQ(LinkHits(ring[3]), 0);
}

// The ring of chain objects comes round while a chain is still flying: the object's new run must
// neither refill the list the earlier run walks nor take over its hits.
TEST_F(BulletChainTest, ARunOnAReusedChainObjectKeepsItsOwnEnemiesAndUnit) {
    EnemyAI* firstA = Enemy({-4.0f, 0.0f, 0.0f});
    std::vector<EnemyAI*> ringA = Ring(-4.0f, 0.0f);
    EnemyAI* firstB = Enemy({6.0f, 0.0f, 8.0f});
    std::vector<EnemyAI*> ringB = Ring(6.0f, 8.0f);
    MyDeckAI* player = Bystander(41, MyDeckAI::ME);
    MyDeckAI* computer = Bystander(41, MyDeckAI::AI);

    BulletChain* chain = StartChain(firstA, player);
    ASSERT_TRUE(log.hits.empty());  // its first link is in flight
    chains->iObjectCount = 0;       // as when the other copies have all been handed out since
    ASSERT_EQ(StartChain(firstB, computer), chain);
    Engine::RunSeconds(4.0f);

    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(log.Of(ringA[i]->enemyId).size(), 1u) << "A" << i;
        EXPECT_EQ(log.Of(ringA[i]->enemyId)[0].side, MyDeckAI::ME) << "A" << i;
        ASSERT_EQ(log.Of(ringB[i]->enemyId).size(), 1u) << "B" << i;
        EXPECT_EQ(log.Of(ringB[i]->enemyId)[0].side, MyDeckAI::AI) << "B" << i;
    }
    EXPECT_EQ(log.hits.size(), 6u);
    EXPECT_EQ(LinkHits(firstA) + LinkHits(firstB), 0);
}

// Left drawn after its last link, a chain would hang where that link's enemy stood; the object itself
// stays out until the pool hands it out again, as the battle's timing has it.
TEST_F(BulletChainTest, ItsPictureGoesOnceTheLastRunFlyingItHasHitItsLastLink) {
    EnemyAI* nearA = Enemy({0.0f, 0.0f, 0.0f});
    Enemy({1.0f, 0.0f, 0.0f});
    EnemyAI* farB = Enemy({8.0f, 0.0f, 0.0f});
    for (float x : {10.0f, 11.0f, 12.0f}) Enemy({x, 0.0f, 0.0f});
    MyDeckAI* unit = Bystander(41);

    BulletChain* chain = StartChain(nearA, unit);
    chains->iObjectCount = 0;
    ASSERT_EQ(StartChain(farB, unit), chain);  // a longer flight on the same object
    auto* model = chain->gameObject->GetComponent<MeshRenderer>();
    ASSERT_NE(model, nullptr);
    int shownFrames = 0;
    while (model->enabled && shownFrames < 45 * 5) {
        Engine::Step();
        ++shownFrames;
    }
    EXPECT_FALSE(model->enabled);
    EXPECT_TRUE(chain->gameObject->activeSelf());
    EXPECT_EQ(log.hits.size(), 4u) << "drawn until both runs' links are hit: one for A, three for B";

    // Handed out again, it is drawn again.
    chains->iObjectCount = 0;
    ASSERT_EQ(StartChain(farB, unit), chain);
    EXPECT_TRUE(model->enabled);
}

}  // namespace
}  // namespace qm
