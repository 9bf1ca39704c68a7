/*
 * Drives the pause button, the speed button and the back key of a running battle and checks what
 * stops and what goes on. OpenBattle comes first in each test, since the position checks need an
 * enemy on the lanes. Movement is judged by comparing the first enemy's position before and after
 * some frames, and the hold by the scaled clock and the time scale. The time scale and preferences
 * are shared by the whole process, so the fixture restores them on both sides of each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/BattlePause.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "shell/UIManager.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

// The pause and speed of a co-operative battle, pressed as a finger presses them.
class BattlePauseTest : public test::BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        PlayerPrefs::Reset();
        Time::timeScale = 1.0f;
    }
    void TearDown() override {
        BattleSceneFixture::TearDown();
        PlayerPrefs::Reset();
        Time::timeScale = 1.0f;
    }

    // A battle with its first enemies on the lanes.
    void OpenBattle() {
        ASSERT_NE(LoadBattle("Game_Team"), nullptr);
        Engine::RunSeconds(5.0f);
        ASSERT_FALSE(EnemyManager::_incetance->lst_EnemyAI.empty());
    }

    // Takes the first object of that name whether or not it is active, so a hidden panel can still
    // be found and asked about; null when there is none.
    static GameObject* Named(const std::string& name) {
        for (GameObject* object : Engine::Objects())
            if (object->name == name) return object;
        return nullptr;
    }
    // Runs one frame after the click so that its effect can be seen, and returns whether the click
    // reached the object. A missing object gives false.
    static bool Tap(const std::string& name) {
        GameObject* object = Named(name);
        const bool reached = object != nullptr && Input::ClickObject(object);
        Engine::Step();
        return reached;
    }
    // Needs at least one enemy on the lanes, which OpenBattle asserts.
    static Vector3 FirstEnemyAt() {
        return EnemyManager::_incetance->lst_EnemyAI.front()->transform().position();
    }
    static bool Shown(const std::string& name) {
        GameObject* object = Named(name);
        return object != nullptr && object->activeInHierarchy();
    }
};

TEST_F(BattlePauseTest, APauseStopsTheBattleAndCoversTheBoardUntilResumed) {
    OpenBattle();
    ASSERT_TRUE(Tap("btn_Pause"));
    EXPECT_TRUE(Shown("g_PausePanel"));
    const Vector3 before = FirstEnemyAt();
    const double time = Time::timeAsDouble;
    // Kept to show that the tap on the covered slot buys nothing.
    const int gold = GameManager::GameGold;
    Engine::Steps(90);
    EXPECT_EQ(FirstEnemyAt(), before);
    EXPECT_EQ(Time::timeAsDouble, time);
    // A summon slot under the cover takes no touch.
    GameObject* slot = Named("_uiDeckInfo")->FindChild("0");
    // The touch is aimed at the slot's own screen point, yet the first thing it meets has to be
    // the pause panel.
    Collider* touched = Input::HitTest(*Input::ScreenPointOf(slot));
    ASSERT_NE(touched, nullptr);
    EXPECT_EQ(touched->gameObject->name, "g_PausePanel");
    EXPECT_FALSE(Input::ClickObject(slot));
    Engine::Step();
    EXPECT_EQ(GameManager::GameGold, gold);

    ASSERT_TRUE(Tap("btn_Resume"));
    EXPECT_FALSE(Shown("g_PausePanel"));
    Engine::Steps(10);
    EXPECT_NE(FirstEnemyAt(), before);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Back shows the question and hides it again; the battle runs on behind it, and a pause taken
// with it open stays until resumed.
TEST_F(BattlePauseTest, TheQuitQuestionIsNoPause) {
    OpenBattle();
    Input::BackKey();
    Engine::Step();
    ASSERT_TRUE(UIManager::_incetance->g_GameExitPopup->activeSelf());
    const Vector3 before = FirstEnemyAt();
    Engine::Steps(45);
    EXPECT_NE(FirstEnemyAt(), before);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("g_PausePanel"));

    Input::BackKey();
    Engine::Step();
    EXPECT_FALSE(UIManager::_incetance->g_GameExitPopup->activeSelf());
    // The question now opens and closes on top of a pause. Closing it must not let the battle go:
    // the position is taken after it has closed and must hold for 45 frames, with the panel still
    // up.
    ASSERT_TRUE(Tap("btn_Pause"));
    Input::BackKey();
    Engine::Step();
    EXPECT_TRUE(UIManager::_incetance->g_GameExitPopup->activeSelf()) << "the back key works while paused";
    Input::BackKey();
    Engine::Step();
    const Vector3 paused = FirstEnemyAt();
    Engine::Steps(45);
    EXPECT_EQ(FirstEnemyAt(), paused);
    EXPECT_TRUE(Shown("g_PausePanel"));
}

TEST_F(BattlePauseTest, AnEndedBattleIsNeverHeldPaused) {
    OpenBattle();
    ASSERT_TRUE(Tap("btn_Pause"));
    // The flag is cleared while the pause is still on, so one frame has to restore the time scale
    // and hide the panel without a resume.
    GameManager::m_bGamePlay = false;  // as the result screen leaves it
    Engine::Step();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("g_PausePanel"));
    EXPECT_EQ(BattlePause::StepsPerFrame(), 1);
}

TEST_F(BattlePauseTest, TheSpeedStepsThroughThreeAndEachBattleStartsAtNormalSpeed) {
    OpenBattle();
    auto speedText = [] { return Named("btn_Speed")->FindChild("Label")->GetComponent<Label>()->text; };
    EXPECT_EQ(speedText(), "x1");
    EXPECT_EQ(BattlePause::StepsPerFrame(), 1);
    // Three taps go round from x1 through x2 and x3 back to x1; the fourth leaves x2 for the pause
    // checks below, which expect the chosen speed back after resuming.
    for (const char* expected : {"x2", "x3", "x1", "x2"}) {
        ASSERT_TRUE(Tap("btn_Speed"));
        EXPECT_EQ(speedText(), expected);
    }
    EXPECT_EQ(BattlePause::StepsPerFrame(), 2);
    ASSERT_TRUE(Tap("btn_Pause"));
    EXPECT_EQ(BattlePause::StepsPerFrame(), 1);  // paused: the window only draws
    ASSERT_TRUE(Tap("btn_Resume"));
    EXPECT_EQ(BattlePause::StepsPerFrame(), 2);

    // A record of an earlier build that kept the speed changes nothing either.
    PlayerPrefs::SetInt("BATTLE_SPEED", 3);
    Engine::Reset();
    GameManager::m_bGamePlay = false;
    OpenBattle();
    EXPECT_EQ(speedText(), "x1");
    GameManager::m_bGamePlay = true;
    EXPECT_EQ(BattlePause::StepsPerFrame(), 1);
}

}  // namespace
}  // namespace qm
