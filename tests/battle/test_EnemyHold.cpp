#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/EnemyHold.h"
#include "platform/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "sim/Policy.h"

namespace qm {
namespace {

using test::BattleFixture;

class EnemyHoldTest : public BattleFixture {
protected:
    static bool Exists(const GameObject* object) {
        auto live = Engine::Objects();
        return std::find(live.begin(), live.end(), object) != live.end();
    }
    static long EnemiesInTheWorld() {
        auto live = Engine::Objects();
        return std::count_if(live.begin(), live.end(),
                             [](const GameObject* o) { return o->tag() == "Enemy"; });
    }
};

// A killed or escaped enemy stays while it is held and is freed at the end of the frame in which
// the last hold lets go.
TEST_F(EnemyHoldTest, ARetiredEnemyIsFreedWhenTheLastHoldLetsGo) {
    struct Case {
        const char* name;
        void (*retire)(EnemyAI*);
    };
    const Case cases[] = {
        {"killed", [](EnemyAI* e) { e->_enemyInfo->SetDamage(1000000, 0, nullptr, 0, nullptr); }},
        {"through", [](EnemyAI* e) { e->EnemyDestroy(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Build(EnemyManager::TEAM);
        EnemyAI* enemy = enemies->MakeEnemy(1, EnemyAI::ME, 0.0f, 1);
        GameObject* object = enemy->gameObject;
        auto first = std::make_unique<EnemyHold>(enemy);
        EnemyHold second(enemy);
        Engine::Step();
        c.retire(enemy);
        Engine::Steps(2);
        EXPECT_TRUE(Exists(object));
        first.reset();
        Engine::Step();
        EXPECT_TRUE(Exists(object));
        second.Set(nullptr);
        Engine::Step();
        EXPECT_FALSE(Exists(object));
    }
}

// A long battle keeps only the enemies that are alive or still looked at: the world does not grow
// with the ones already killed.
TEST_F(EnemyHoldTest, ALongBattleFreesItsKilledEnemies) {
    Engine::Reset();
    RegisterGameScenes();
    BuildGameWideObjects();
    SceneManager::LoadSceneImmediate("Game_Team");
    auto player = sim::Policy::Make("greedy");
    for (int frame = 0; frame < 45 * 300; ++frame) {
        player->Act();
        Engine::Step();
    }
    ASSERT_GT(log.spawns.size(), 150u);
    EXPECT_LT(EnemiesInTheWorld(), 60);
    Engine::Reset();
}

}  // namespace
}  // namespace qm
