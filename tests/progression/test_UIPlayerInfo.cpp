/*
 * Tests the player panel, the experience and level rules behind it, and the rank icons made by
 * CommonInfo. SetExp adds a gain to the saved experience, climbs the level table one threshold at
 * a time, pays two rune stones per level and redraws the panel. At its first frame a panel fills
 * itself, from saved state for the player or from CommonInfo_AI for an opponent. Level, experience
 * and stones are shared state outside the panel, so the tests set them before they call it.
 */
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/ParticleRenderer.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/UIGameResult.h"
#include "progression/UIPlayerInfo.h"
#include "scenes/RankIconTemplates.h"
#include "shell/CommonInfo_AI.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

// Provides a CommonInfo with rank icon templates and a stone label, which the panels depend on for
// their icons and for showing paid stones.
class UIPlayerInfoTest : public test::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        GameObject* root = GameObject::Create("CommonInfo");
        info = root->AddComponent<CommonInfo>();
        info->lbl_myRuneStone = GameObject::Create("stones", root)->AddComponent<Label>();
        info->_rankIcon = RankIconTemplates();
    }

    // A panel as a scene holds it, woken but not yet at its first frame.
    UIPlayerInfo* MakePanel(UIPlayerInfo::PLAYER_TYPE type) {
        GameObject* root = GameObject::Create("PlayerInfo");
        auto* panel = root->AddComponent<UIPlayerInfo>();
        panel->_playerType = type;
        panel->lbl_NickName = GameObject::Create("name", root)->AddComponent<Label>();
        panel->lbl_Level = GameObject::Create("level", root)->AddComponent<Label>();
        panel->sprite_ExpGuage = GameObject::Create("gauge", root)->AddComponent<Sprite>();
        panel->t_RankIconParent = GameObject::Create("rank", root);
        panel->RankIconDepth = 3;
        return panel;
    }

    CommonInfo* info = nullptr;
};

TEST_F(UIPlayerInfoTest, ExperienceGainsLevelUpOncePerThreshold) {
    struct Case {
        int level, exp, gain;
        int newLevel, stones;
        float gauge;
    };
    // Level 2 starts at 55 experience, level 3 at 165 and level 4 at 330. The gauge is the part of
    // the current level already done: 170 gives (170 - 165) / (330 - 165) = 5/165. Reaching a
    // threshold exactly starts the next level with an empty gauge. The last row ends at 114000,
    // past the table, so the gauge stays full at 1.
    const std::vector<Case> cases = {
        {1, 0, 54, 1, 0, 54.0f / 55.0f},   {1, 54, 1, 2, 2, 0.0f},
        {1, 0, 170, 3, 4, 5.0f / 165.0f},  // two thresholds at once: two level-ups
        {1, 0, 330, 4, 6, 0.0f},           {1, 0, 9375, 18, 34, 0.0f},
        {2, 100, 0, 2, 0, 45.0f / 110.0f}, {5, 800, 100, 6, 2, 75.0f / 330.0f},
        {59, 109000, 350, 60, 2, 0.0f},    {60, 109350, 5000, 60, 0, 0.0f},  // the top level adds nothing
        {59, 109000, 5000, 60, 2, 1.0f},  // past the table's last entry too: still one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " exp " << c.exp << " gain " << c.gain);
        Global::MY_RUNESTONE(0);
        UIPlayerInfo::PLAYER_LEVEL(c.level);
        UIPlayerInfo::PLAYER_EXP(c.exp);
        UIPlayerInfo* panel = MakePanel(UIPlayerInfo::PLAYER_TYPE::ME);
        panel->SetExp(c.gain);
        EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), c.newLevel);
        // At level 60 a gain is dropped entirely, so the saved experience keeps its old value.
        EXPECT_EQ(UIPlayerInfo::PLAYER_EXP(), c.level >= 60 ? c.exp : c.exp + c.gain);
        EXPECT_EQ(Global::MY_RUNESTONE(), c.stones);
        EXPECT_FLOAT_EQ(panel->sprite_ExpGuage->fillAmount(), c.gauge);
        EXPECT_EQ(panel->lbl_Level->text, "Lv. " + std::to_string(c.newLevel));
        // Level stays 0 on a fresh panel if the climb ends at level 1 or the player was already at
        // 60. Otherwise it holds the level that was reached, even in the row with a gain of 0, so
        // it is no sign of a level-up.
        EXPECT_EQ(panel->Level, c.newLevel == 1 || c.level >= 60 ? 0 : c.newLevel);
        GameObject::Destroy(panel->gameObject);
    }
}

TEST_F(UIPlayerInfoTest, LevelUpShowsOnTheResultScreenAndPaysThroughTheLabel) {
    UIPlayerInfo::PLAYER_LEVEL(1);
    Global::MY_RUNESTONE(1200);
    UIPlayerInfo* panel = MakePanel(UIPlayerInfo::PLAYER_TYPE::ME);
    GameObject* screen = GameObject::Create("Result");
    auto* result = screen->AddComponent<UIGameResult>();
    result->g_LevelUP = GameObject::Create("levelup", screen);
    result->g_LevelUP->SetActive(false);
    result->lbl_myLevel = GameObject::Create("mylevel", screen)->AddComponent<Label>();
    // With this link set, the panel also reports level-ups to the result screen. The table test
    // above runs without it.
    panel->_uiGameResult = result;

    panel->SetExp(170);
    EXPECT_TRUE(result->g_LevelUP->activeSelf());
    EXPECT_EQ(result->lbl_myLevel->text, "Lv.3");
    // Two level-ups pay 2 x 2 stones, so 1200 becomes 1204, and the label must be redrawn with its
    // thousands separator.
    EXPECT_EQ(info->lbl_myRuneStone->text, "1,204");
}

TEST_F(UIPlayerInfoTest, ExperienceNearTheEndOfIntStopsThereAndClimbsToTheTop) {
    UIPlayerInfo::PLAYER_LEVEL(1);
    UIPlayerInfo::PLAYER_EXP(std::numeric_limits<int>::max() - 10);
    UIPlayerInfo* panel = MakePanel(UIPlayerInfo::PLAYER_TYPE::ME);
    panel->SetExp(100);
    EXPECT_EQ(UIPlayerInfo::PLAYER_EXP(), std::numeric_limits<int>::max());
    EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), 60);
    // Climbing from level 1 to 60 makes 59 level-ups, each paying 2 stones.
    EXPECT_EQ(Global::MY_RUNESTONE(), 2 * 59);
    EXPECT_EQ(panel->lbl_Level->text, "Lv. 60");
}

TEST_F(UIPlayerInfoTest, DamagedLevelDrawsWithoutFailing) {
    UIPlayerInfo::PLAYER_EXP(20);  // level reads 0, as after a failed integrity check
    UIPlayerInfo* panel = MakePanel(UIPlayerInfo::PLAYER_TYPE::ME);
    // A panel without a gauge must be tolerated too, so both SetExp calls run with this field
    // null.
    panel->sprite_ExpGuage = nullptr;
    panel->SetExp(0);
    EXPECT_EQ(panel->lbl_Level->text, "Lv. 0");
    // 20 + 40 = 60 passes the threshold of 55, so the climb lifts the player from level 0 straight
    // to level 2.
    panel->SetExp(40);
    EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), 2);
}

TEST_F(UIPlayerInfoTest, PlayerPanelShowsNameLevelAndRankAtItsFirstFrame) {
    Global::PLAYER_NICKNAME("Hana");
    UIPlayerInfo::PLAYER_LEVEL(2);
    UIPlayerInfo::PLAYER_EXP(110);
    CommonInfo::MY_RANK_EXP(4400);
    UIPlayerInfo* panel = MakePanel(UIPlayerInfo::PLAYER_TYPE::ME);
    // The panel is filled at its first frame rather than when it is created, so the labels are
    // read only after a step.
    Engine::Step();
    EXPECT_EQ(panel->lbl_NickName->text, "Hana");
    EXPECT_EQ(panel->lbl_Level->text, "Lv. 2");
    // Level 2 runs from 55 to 165, so 110 is halfway: 55 / 110.
    EXPECT_FLOAT_EQ(panel->sprite_ExpGuage->fillAmount(), 0.5f);
    ASSERT_NE(panel->tempRankIcon, nullptr);
    EXPECT_EQ(panel->tempRankIcon->name, "RankIcon_18") << "the top of the scale has its own icon";
    EXPECT_EQ(panel->tempRankIcon->parent(), panel->t_RankIconParent);
    EXPECT_EQ(panel->tempRankIcon->transform.localPosition, (Vector3{46.1f, -49.8f, 0.0f}));
    EXPECT_EQ(panel->tempRankIcon->transform.localScale, (Vector3{27.0f, 27.0f, 27.0f}));
    std::vector<ParticleRenderer*> particles;
    panel->tempRankIcon->GetComponentsInChildren(particles);
    ASSERT_EQ(particles.size(), 2u);
    // The icon's particles take their drawing order from RankIconDepth, which MakePanel sets to 3.
    for (ParticleRenderer* particle : particles) EXPECT_EQ(particle->sortingOrder, 3);
}

TEST_F(UIPlayerInfoTest, OpponentPanelShowsTheMatchedOpponent) {
    CommonInfo_AI::m_MatchingNickName = "NAMOO";
    CommonInfo_AI::m_iMatchingLevel = 3;
    UIPlayerInfo* panel = MakePanel(UIPlayerInfo::PLAYER_TYPE::AI);
    Engine::Step();
    EXPECT_EQ(panel->lbl_NickName->text, "NAMOO");
    EXPECT_EQ(panel->lbl_Level->text, "Lv. 3");
    ASSERT_NE(panel->tempRankIcon_AI, nullptr);
    // The opponent's rank is drawn at random, but for levels 1 to 5 the range holds rank 1 alone,
    // so at level 3 the icon is certain.
    EXPECT_EQ(panel->tempRankIcon_AI->name, "RankIcon_01");
    EXPECT_EQ(panel->tempRankIcon, nullptr);
    EXPECT_EQ(panel->sprite_ExpGuage->fillAmount(), 1.0f) << "the player's experience is not drawn";
}

TEST_F(UIPlayerInfoTest, OpponentRankRangesWidenWithLevel) {
    struct Case {
        int level, lowest, highest;
    };
    // The rows sit on both sides of each level limit: 5 still draws rank 1 alone, while 6 already
    // draws 1 to 3. Level 99 shows that the last range has no upper level.
    const std::vector<Case> cases = {{1, 1, 1},   {5, 1, 1},   {6, 1, 3},   {10, 1, 3},  {11, 2, 5},
                                     {20, 2, 5},  {21, 3, 9},  {30, 3, 9},  {31, 5, 12}, {40, 5, 12},
                                     {41, 6, 15}, {50, 6, 15}, {51, 8, 18}, {99, 8, 18}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // The widest range has 11 ranks. With an even draw, 400 tries make it practically
        // impossible to miss one, so the set should hold the whole range without gaps.
        for (int draw = 0; draw < 400; ++draw) seen.insert(UIPlayerInfo::DrawOpponentRank(c.level));
        EXPECT_EQ(*seen.begin(), c.lowest) << c.level;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.level;
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << c.level;
    }
}

TEST_F(UIPlayerInfoTest, SceneMakesItsOwnRankIconAtCreation) {
    CommonInfo::MY_RANK_EXP(160);
    GameObject* root = nullptr;
    GameObject* parent = nullptr;
    {
        // The scope ends before Awaken is called. CommonInfo makes its icon on waking, so waking
        // it earlier would find no templates and no parent.
        Engine::BuildScope building;  // as a scene is built: fields wired before it wakes
        root = GameObject::Create("LobbyInfo");
        parent = GameObject::Create("rankParent", root);
        auto* lobbyInfo = root->AddComponent<CommonInfo>();
        lobbyInfo->_rankIcon = RankIconTemplates();
        lobbyInfo->t_RankIconParent = parent;
    }
    Engine::Awaken(root);
    ASSERT_EQ(parent->children().size(), 1u);
    GameObject* icon = parent->children()[0];
    EXPECT_EQ(icon->name, "RankIcon_03");
    EXPECT_EQ(icon->transform.localScale, (Vector3{28.0f, 28.0f, 28.0f}));
    EXPECT_EQ(icon->GetComponentInChildren<ParticleRenderer>()->sortingOrder, 2);
}

TEST_F(UIPlayerInfoTest, RanksWithoutAnIconMakeNothing) {
    GameObject* parent = GameObject::Create("rankParent");
    // Valid ranks run from 1 to 18, so these lie just outside both ends, plus a negative one.
    for (int rank : {0, 19, -1}) {
        EXPECT_EQ(info->MakeRankIcon(rank, parent, {}, {1, 1, 1}, 0), nullptr) << rank;
    }
    // Rank 18 uses the 18th entry, at index 17, which a list of 17 lacks. The lookup must check
    // the list's real size and not just the rank.
    info->_rankIcon.resize(17);
    EXPECT_EQ(info->MakeRankIcon(18, parent, {}, {1, 1, 1}, 0), nullptr) << "a list short of the top icon";
    EXPECT_TRUE(parent->children().empty());
}

}  // namespace
}  // namespace qm
