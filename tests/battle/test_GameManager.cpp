/*
 * Checks two pieces of text shown in battle: the stage label, which pads its number to two digits,
 * and the damage numbers, whose size and colours depend on the critical flag. The damage test
 * loads a battle scene, shows one number per case and reads the style from the pooled copy that
 * displayed it.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "effects/ObjectPool.h"
#include "effects/pool_child.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/TweenScale.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

TEST(GameManagerStageText, WritesAtLeastTwoDigitsAndCutsNothing) {
    const struct {
        int stage;
        const char* text;
    } cases[] = {{1, "STAGE 01"}, {9, "STAGE 09"}, {10, "STAGE 10"}, {100, "STAGE 100"}};
    for (const auto& c : cases) EXPECT_EQ(GameManager::StageText(c.stage), c.text) << c.stage;
}

class DamageTextStyleTest : public test::BattleSceneFixture {};

// Only a flag of exactly 1 counts as critical. The rows with 2 and -1 would fail if the code
// tested for any nonzero value.
TEST_F(DamageTextStyleTest, OnlyACriticalHitGetsTheCriticalStyle) {
    const Color red{1.0f, 0.06666667f, 0.06666667f, 1.0f};
    const Color yellow{1.0f, 0.9411765f, 0.0f, 1.0f};
    const struct {
        int cri;
        float scaleFrom, scaleTo;
        Color bottom;
    } cases[] = {{1, 0.15f, 0.036f, red},
                 {0, 0.08f, 0.03f, yellow},
                 {2, 0.08f, 0.03f, yellow},
                 {-1, 0.08f, 0.03f, yellow}};

    GameManager* game = LoadBattle("Game_Team");
    ASSERT_NE(game, nullptr);
    ObjectPool* pool = game->_poolDamageText;
    for (const auto& c : cases) {
        // Taken before the call, because iObjectCount is the index of the copy to be used next and
        // showing a number moves it on.
        GameObject* copy = pool->g_Object[static_cast<size_t>(pool->iObjectCount)];
        game->ShowDamageText({0.0f, 0.0f, 0.0f}, 40, c.cri);
        auto* child = copy->GetComponent<pool_child>();
        EXPECT_EQ(child->_tweenScale->from, Vector3{c.scaleFrom}) << "cri " << c.cri;
        EXPECT_EQ(child->_tweenScale->to, Vector3{c.scaleTo}) << "cri " << c.cri;
        EXPECT_EQ(child->lbl_Text->gradientTop, red) << "cri " << c.cri;
        EXPECT_EQ(child->lbl_Text->gradientBottom, c.bottom) << "cri " << c.cri;
        EXPECT_TRUE(child->lbl_Text->applyGradient);
        EXPECT_EQ(pool->lbl_UpLabel, child->lbl_Text);
    }
}

}  // namespace
}  // namespace qm
