/*
 * Runs the damage and gold texts of a loaded battle and measures their flight against the frame
 * count. A test asks the GameManager to show a text, finds the copy it used from the pool's
 * cursor, and then steps the engine while comparing the copy's height with the hit point. The
 * cursor moves with each showing, so a copy has to be looked up before the next text is shown.
 */
#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "effects/ObjectPool.h"
#include "effects/pool_child.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/TweenScale.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

// The damage numbers and gold amounts of a loaded battle, from the scene's own text templates.
class FloatingTextTest : public test::BattleSceneFixture {
protected:
    GameManager* game = nullptr;
    const Vector3 hit{2.0f, 0.5f, 3.0f};

    void SetUp() override {
        BattleSceneFixture::SetUp();
        game = LoadBattle("Game_Team");
        // A fatal failure here keeps the test body from running, so the tests can use game without
        // checking it.
        ASSERT_NE(game, nullptr);
    }

    // The cursor names the next copy to hand out, so the last one given lies just before it:
    // cursor 3 means index 2. Cursor 0 means the ring has wrapped, and the last one given is at
    // its end. The pool must hold at least one copy.
    static GameObject* Taken(ObjectPool* pool) {
        int last =
            pool->iObjectCount == 0 ? static_cast<int>(pool->g_Object.size()) - 1 : pool->iObjectCount - 1;
        return pool->g_Object[static_cast<size_t>(last)];
    }

    // Height above the hit point after the given frames, checked at each.
    struct Sample {
        int frame;
        float above;
    };
    // Sample frames count from the call and must ascend, ending before endFrame. Only the
    // difference is stepped each time: samples at 0, 27, 45 and 80 advance 0, 27, 18 and 35
    // frames.
    void ExpectFlight(GameObject* text, const Sample* samples, size_t count, int endFrame) {
        int at = 0;
        for (size_t i = 0; i < count; ++i) {
            Engine::Steps(samples[i].frame - at);
            at = samples[i].frame;
            Vector3 p = text->transform.position();
            EXPECT_NEAR(p.y - hit.y, samples[i].above, 1e-4f) << "frame " << at;
            EXPECT_FLOAT_EQ(p.x, hit.x);
            EXPECT_FLOAT_EQ(p.z, hit.z);
        }
        Engine::Steps(endFrame - 1 - at);
        EXPECT_TRUE(text->activeSelf()) << "still rising one frame before its end";
        Engine::Step();
        EXPECT_FALSE(text->activeSelf()) << "hides itself when it has risen";
    }
};

TEST_F(FloatingTextTest, CriticalDamageNumberStartsLargeAndRisesFromOneToFiveIn1_8s) {
    game->ShowDamageText(hit, 57, 1);
    GameObject* text = Taken(game->_poolDamageText);
    auto* child = text->GetComponent<pool_child>();
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(child->lbl_Text->text, "57");
    EXPECT_EQ(text->transform.localScale, Vector3{0.15f});

    // 1.8 s is 81 frames: 4 units over 81 frames.
    const Sample samples[] = {{0, 1.0f},
                              {27, 1.0f + 4.0f / 3.0f},
                              {45, 1.0f + 4.0f * 45.0f / 81.0f},
                              {80, 1.0f + 4.0f * 80.0f / 81.0f}};
    ExpectFlight(text, samples, std::size(samples), 81);
    // Position and scale can still be read once the text is hidden, which shows that the last
    // frame landed on the end values.
    EXPECT_NEAR(text->transform.position().y - hit.y, 5.0f, 1e-4f);
    EXPECT_NEAR(text->transform.localScale.x, 0.036f, 1e-6f);
}

TEST_F(FloatingTextTest, GoldAmountReadsPlusAndRisesFromHalfBelowToThreeAboveIn1_3s) {
    game->ShowImageText(hit, 12);
    GameObject* text = Taken(game->_poolImageText);
    EXPECT_EQ(text->GetComponent<pool_child>()->lbl_Text->text, "+12");

    // 1.3 s is 58.5 frames: it ends in frame 59.
    const Sample samples[] = {
        {0, -0.5f}, {45, -0.5f + 3.5f * 45.0f / 58.5f}, {58, -0.5f + 3.5f * 58.0f / 58.5f}};
    ExpectFlight(text, samples, std::size(samples), 59);
}

TEST_F(FloatingTextTest, ATextTakenBackMidFlightStartsAgainAtItsNewPlace) {
    ObjectPool* pool = game->_poolDamageText;
    const int size = static_cast<int>(pool->g_Object.size());
    // One text per copy brings the cursor round to the first copy again, so the next text must
    // take a copy that is still flying.
    for (int i = 0; i < size; ++i) game->ShowDamageText(hit, i, 0);
    GameObject* first = pool->g_Object[0];
    Engine::Steps(60);

    const Vector3 elsewhere{-1.0f, 0.0f, 1.0f};
    game->ShowDamageText(elsewhere, 999, 1);
    EXPECT_EQ(Taken(pool), first);
    EXPECT_EQ(first->GetComponent<pool_child>()->lbl_Text->text, "999");
    EXPECT_EQ(first->transform.position(), (elsewhere + Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(first->transform.localScale, Vector3{0.15f});
    // The first copy is now 60 frames into its new flight of 81, while the others are at 120 and
    // have ended.
    Engine::Steps(60);
    EXPECT_TRUE(first->activeSelf()) << "its new flight runs the full 1.8 s";
    GameObject* second = pool->g_Object[1];
    EXPECT_FALSE(second->activeSelf());

    // A copy whose flight has ended rises again from the start too.
    game->ShowDamageText(hit, 5, 0);
    EXPECT_TRUE(second->activeSelf());
    Engine::Steps(27);
    EXPECT_NEAR(second->transform.position().y - hit.y, 1.0f + 4.0f / 3.0f, 1e-4f);
}

}  // namespace
}  // namespace qm
