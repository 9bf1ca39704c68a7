/*
 * Plays a battle of each mode through four views (board, meter, pause box, result) and reads the
 * draw list of each for undersized text. The views share one running battle, so each panel is
 * closed again before the next is opened. Sizes come from the built list rather than from the
 * labels, so any shrinking done while laying out is measured too.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleMeter.h"
#include "battle/BattlePause.h"
#include "battle/GameManager.h"
#include "draw/FrameBuilder.h"
#include "platform/Engine.h"
#include "progression/CommonInfo.h"
#include "progression/UIGameResult.h"
#include "progression/UserInfo.h"
#include "shell/UIManager.h"
#include "support/BattleSceneFixture.h"
#include "support/FixedMeasure.h"

namespace qm::draw {
namespace {

using test::FixedMeasure;

// The smallest text that carries meaning: 12 px in the 405 x 720 window.
constexpr float kWindowScale = 405.0f / 720.0f;
constexpr float kSmallestPixels = 12.0f;

// Every text a battle's screens draw, at the window's smallest size, is at least the smallest size
// of the type scale: a text too long for its room is given more room or more lines, never shrunk
// out of reach.
class BattleTextSizeTest : public test::BattleSceneFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<std::string> TooSmall() {
        const DrawList& list = builder.Build(measure, kWindowScale);
        std::vector<std::string> small;
        for (const Item& item : list.items) {
            if (item.kind != Kind::kText) continue;
            const float pixels = item.radius * kWindowScale;
            // The radius of a text item is its font size in virtual units. Half a pixel of slack
            // absorbs rounding: 21 units give 11.81 px and pass, 20 units give 11.25 px and are
            // reported.
            if (pixels + 0.5f < kSmallestPixels)
                small.push_back(list.text.substr(item.first, item.count) + " (" + std::to_string(pixels) +
                                " px)");
        }
        return small;
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& text : texts) all += "\n  " + text;
        return all;
    }

    FixedMeasure measure;
    FrameBuilder builder;
};

TEST_P(BattleTextSizeTest, EveryScreenOfABattleDrawsItsTextsAtTheSmallestSizeOrAbove) {
    // Set before the scene loads, because how much room a text needs depends on its language.
    UserInfo::m_szUserLanguage = "English";
    GameManager* game = LoadBattle(GetParam());
    ASSERT_NE(game, nullptr);
    Engine::RunSeconds(3.5f);
    CommonInfo::_incetance->SetGold(100000);
    for (int i = 0; i < 6; ++i) Tap("_uiDeckInfo/0");
    Engine::RunSeconds(10.0f);
    // The streamed part runs only on failure, so the list is then built a second time to name the
    // texts.
    EXPECT_TRUE(TooSmall().empty()) << "the board:" << Joined(TooSmall());

    BattleMeter::_incetance->Toggle();
    Engine::Step();
    EXPECT_TRUE(TooSmall().empty()) << "the meter:" << Joined(TooSmall());
    // Closed again, or its texts would be counted in the later checks.
    BattleMeter::_incetance->Toggle();

    BattlePause::_incetance->SetPaused(true);
    Engine::Step();
    EXPECT_TRUE(TooSmall().empty()) << "the pause box:" << Joined(TooSmall());
    BattlePause::_incetance->SetPaused(false);
    Engine::Step();

    UIGameResult* result = UIManager::_incetance->_uiGameResult;
    // Compared as std::string, since == on two char pointers would compare addresses.
    result->ShowGameResult(std::string(GetParam()) == "Game_Pvp" ? UIGameResult::RESULT_PVP_LOSE
                                                                 : UIGameResult::RESULT_TEAM);
    Engine::RunSeconds(2.0f);
    EXPECT_TRUE(TooSmall().empty()) << "the result:" << Joined(TooSmall());
}

INSTANTIATE_TEST_SUITE_P(BothModes, BattleTextSizeTest, ::testing::Values("Game_Team", "Game_Pvp"));

}  // namespace
}  // namespace qm::draw
