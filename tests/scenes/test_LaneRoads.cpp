#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleMeter.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyManager.h"
#include "battle/LaneWatch.h"
#include "draw/FrameBuilder.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"
#include "progression/UIGameResult.h"
#include "shell/UIManager.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

// A font whose every byte is 0.6 of its size wide: the pictures need no font file.
class FixedMeasure : public draw::TextMeasure {
public:
    // The width counts bytes, so multi-byte characters come out wider, and its fraction is cut
    // off. At 20 pixels, four ASCII letters measure 48 by 25.
    Size Measure(std::string_view text, int pixels) override {
        return {static_cast<int>(0.6 * pixels * static_cast<double>(text.size())), pixels + pixels / 4};
    }
    int LineSkip(int pixels) override { return pixels + pixels / 4 + 2; }
};

TEST(LaneCornersTest, TheRoadsAreTheLegsTheEnemiesWalk) {
    using V = std::vector<Vector3>;
    const Vector3 start{0.0f, 0.0f, 0.0f};
    // Each pair of neighbouring corners is one leg: 8.72 along z, 10.9 along x, then 8.28 more
    // along z.
    EXPECT_EQ(EnemyAI::LaneCorners(false, EnemyAI::ME, start),
              (V{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.72f}, {10.9f, 0.0f, 8.72f}, {10.9f, 0.0f, 17.0f}}));
    // The duel's opponent skips its middle leg, which has no direction.
    EXPECT_EQ(EnemyAI::LaneCorners(true, EnemyAI::AI, {0.0f, 0.0f, 16.44f}),
              (V{{0.0f, 0.0f, 16.44f}, {10.9f, 0.0f, 16.44f}, {10.9f, 0.0f, 9.72f}}));
}

class LaneRoadsTest : public test::BattleSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    static bool Sounded(const std::string& clip) {
        for (AudioSource* source : Engine::FindObjectsOfType<AudioSource>(true))
            if (source->isPlaying() && source->clip != nullptr && source->clip->name == clip) return true;
        return false;
    }
    static int RingsOf(const draw::DrawList& list, Color color) {
        // Channels are rounded to bytes before an exact comparison, so 0.5 becomes 128. Alpha has
        // to match too.
        const draw::Rgba want{
            static_cast<uint8_t>(color.r * 255.0f + 0.5f), static_cast<uint8_t>(color.g * 255.0f + 0.5f),
            static_cast<uint8_t>(color.b * 255.0f + 0.5f), static_cast<uint8_t>(color.a * 255.0f + 0.5f)};
        int rings = 0;
        for (const draw::Item& item : list.items)
            if (item.kind == draw::Kind::kRing && item.color == want) ++rings;
        return rings;
    }
};

// Idle, the first enemy through ends the battle: its lane's end flashes and sounds before it does,
// and the result names that lane.
TEST_P(LaneRoadsTest, AnEnemyNearItsEndIsWarnedOfBeforeItGetsThrough) {
    ASSERT_NE(LoadBattle(GetParam()), nullptr);
    auto* watch = Engine::FindObjectOfType<LaneWatch>();
    ASSERT_NE(watch, nullptr);
    FixedMeasure measure;
    draw::FrameBuilder builder;
    // Both ends drawn, each in its owner's colour.
    const draw::DrawList& start = builder.Build(measure, 0.5625f);
    EXPECT_EQ(RingsOf(start, LaneWatch::kPlayerColor), 1);
    EXPECT_EQ(RingsOf(start, LaneWatch::kComputerColor), 1);

    bool sounded = false;
    bool drawnRed = false;
    float warnedSince[2] = {-1.0f, -1.0f};  // battle time each lane's warning last came on
    float endedAt = -1.0f;
    for (int frame = 0; frame < 45 * 600 && !UIManager::_incetance->_uiGameResult->gameObject->activeSelf();
         ++frame) {
        const bool wasWarning[2] = {watch->warning(0), watch->warning(1)};
        Engine::Step();
        endedAt = Time::time;
        for (int lane : {0, 1}) {
            if (!watch->warning(lane)) continue;
            if (!wasWarning[lane]) warnedSince[lane] = Time::time;
            sounded = sounded || Sounded("LaneWarning");
            const draw::DrawList& list = builder.Build(measure, 0.5625f);
            drawnRed =
                drawnRed || RingsOf(list, LaneWatch::kWarnColor) + RingsOf(list, LaneWatch::kWarnColor2) > 0;
        }
    }
    ASSERT_TRUE(UIManager::_incetance->_uiGameResult->gameObject->activeSelf()) << "no enemy got through";
    EXPECT_TRUE(sounded);
    EXPECT_TRUE(drawnRed);
    ASSERT_TRUE(BattleMeter::_incetance->stats().ending().ended);
    // Warned a fixed span of battle time ahead, whatever the speed the battle is shown at.
    const int lost = BattleMeter::_incetance->stats().ending().lane;
    ASSERT_GE(warnedSince[lost], 0.0f) << "the lane it got through was never warned of";
    EXPECT_GE(endedAt - warnedSince[lost], LaneWatch::kWarnSeconds - 0.05f);
    Engine::Step();
    EXPECT_FALSE(watch->warning(0) || watch->warning(1));  // an ended battle warns of nothing
}

// The lanes share colours by owner: each enemy is marked at its feet in its lane owner's colour.
TEST_P(LaneRoadsTest, EachEnemyIsMarkedInItsLaneOwnersColour) {
    ASSERT_NE(LoadBattle(GetParam()), nullptr);
    Engine::RunSeconds(8.0f);
    const auto& enemies = EnemyManager::_incetance;
    ASSERT_FALSE(enemies->lst_EnemyAI_ME.empty());
    ASSERT_FALSE(enemies->lst_EnemyAI_AI.empty());
    FixedMeasure measure;
    draw::FrameBuilder builder;
    const draw::DrawList& list = builder.Build(measure, 0.5625f);
    auto near = [](uint8_t got, float want) { return std::abs(got - want * 255.0f) <= 1.0f; };
    auto marks = [&](Color owner) {
        size_t count = 0;
        for (const draw::Item& item : list.items) {
            if (item.kind != draw::Kind::kPolygon || item.count == 0) continue;
            const draw::Rgba c = list.vertices[item.first].color;  // a polygon's colours are its corners'
            count += near(c.r, owner.r) && near(c.g, owner.g) && near(c.b, owner.b) && near(c.a, 0.9f);
        }
        return count;
    };
    EXPECT_EQ(marks(LaneWatch::kPlayerColor), enemies->lst_EnemyAI_ME.size());
    EXPECT_EQ(marks(LaneWatch::kComputerColor), enemies->lst_EnemyAI_AI.size());
}

INSTANTIATE_TEST_SUITE_P(BothModes, LaneRoadsTest, ::testing::Values("Game_Team", "Game_Pvp"));

}  // namespace
}  // namespace qm
