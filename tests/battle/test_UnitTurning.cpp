#include <algorithm>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/UnitTurning.h"

namespace qm {
namespace {

using test::BattleFixture;

class UnitTurningTest : public BattleFixture {
protected:
    MyDeckAI* unit = nullptr;
    EnemyAI* enemy = nullptr;

    // A unit attacking an enemy that stands still (play has not begun), its turn started.
    void StartTurn() {
        Build(EnemyManager::TEAM);
        enemy = enemies->MakeEnemy(1, EnemyAI::ME, 0.0f, 1);
        unit = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 1);
        Engine::Step();
        unit->lookFlag = true;
        UnitTurning::Start(unit, enemy);
    }
    Quaternion Facing() const { return unit->transform().rotation(); }
    static bool Exists(const GameObject* object) {
        auto live = Engine::Objects();
        return std::find(live.begin(), live.end(), object) != live.end();
    }
};

// The first step is taken as the turn starts, then one a frame, until the attack is over.
TEST_F(UnitTurningTest, ATurnStepsEveryFrameUntilTheAttackIsOver) {
    StartTurn();
    Quaternion first = Facing();
    EXPECT_FALSE(Math::SameBits(first, Math::kIdentity));
    Engine::Step();
    Quaternion second = Facing();
    EXPECT_FALSE(Math::SameBits(first, second));
    unit->lookFlag = false;
    Engine::Step();
    EXPECT_TRUE(Math::SameBits(Facing(), second));
    EXPECT_EQ(UnitTurning::Count(), 0u);
}

// A paused frame neither steps a turn nor ends one; the first frame that moves does.
TEST_F(UnitTurningTest, APausedBattleKeepsItsTurnsAsTheyStand) {
    StartTurn();
    Quaternion before = Facing();
    unit->lookFlag = false;
    Time::timeScale = 0.0f;
    Engine::Steps(3);
    EXPECT_TRUE(Math::SameBits(Facing(), before));
    EXPECT_EQ(UnitTurning::Count(), 1u);
    Time::timeScale = 1.0f;
    Engine::Step();
    EXPECT_EQ(UnitTurning::Count(), 0u);
    unit->lookFlag = true;
    UnitTurning::Start(unit, enemy);
    before = Facing();
    Time::timeScale = 0.0f;
    Engine::Step();
    EXPECT_TRUE(Math::SameBits(Facing(), before));
    Time::timeScale = 1.0f;
    Engine::Step();
    EXPECT_FALSE(Math::SameBits(Facing(), before));
}

// Hiding a unit stops its turns as it stops its routines, and lets go of the enemy: a killed one is
// then freed. A unit switched off alone keeps its routines, and so its turn.
TEST_F(UnitTurningTest, AHiddenUnitTurnsNoMoreAndLetsGoOfItsEnemy) {
    StartTurn();
    unit->SetEnabled(false);
    Quaternion before = Facing();
    Engine::Step();
    EXPECT_FALSE(Math::SameBits(Facing(), before));
    EXPECT_EQ(UnitTurning::Count(), 1u);

    GameObject* object = enemy->gameObject;
    enemy->_enemyInfo->SetDamage(1000000, 0, nullptr, 0, nullptr);
    unit->SetEnabled(true);
    unit->gameObject->SetActive(false);
    EXPECT_EQ(UnitTurning::Count(), 0u);
    Engine::Steps(2);
    EXPECT_FALSE(Exists(object));
}

// A destroyed unit's turns end with it.
TEST_F(UnitTurningTest, ADestroyedUnitTurnsNoMore) {
    StartTurn();
    GameObject::Destroy(unit->gameObject);
    Engine::Step();
    EXPECT_EQ(UnitTurning::Count(), 0u);
}

}  // namespace
}  // namespace qm
