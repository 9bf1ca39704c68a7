/*
 * Checks the gem, rune stone and gold amounts together with their labels, and the arithmetic that
 * turns rank points into ranks and gauge fills. Gems and rune stones live in the stored record
 * behind Global, so those tests seed the record, call a setter on a CommonInfo and read back the
 * record, the label or both. Gold lives in the static GameManager::GameGold, and its fixture wakes
 * CommonInfo inside a battle scene. The rank tests call static functions and need no object.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "support/BattleSceneFixture.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

class CommonInfoTest : public test::RecordFixture {
protected:
    // A lobby's currency labels.
    CommonInfo* MakeLobbyInfo() {
        GameObject* root = GameObject::Create("CommonInfo");
        auto* pearl = GameObject::Create("pearl", root)->AddComponent<Label>();
        auto* stone = GameObject::Create("stone", root)->AddComponent<Label>();
        auto* info = root->AddComponent<CommonInfo>();
        info->lbl_myPearl = pearl;
        info->lbl_myRuneStone = stone;
        return info;
    }
};

TEST_F(CommonInfoTest, ZeroRedrawsTheStoredAmounts) {
    Global::MY_JEWEL(4290);
    Global::MY_RUNESTONE(7);
    CommonInfo* info = MakeLobbyInfo();
    // Adding 0 leaves the record as it is but still rewrites the label, so a caller can use it to
    // refresh the screen.
    info->SetJewel(0);
    info->SetRuneStone(0);
    EXPECT_EQ(Global::MY_JEWEL(), 4290);
    EXPECT_EQ(info->lbl_myPearl->text, "4,290");
    EXPECT_EQ(info->lbl_myRuneStone->text, "7");
}

TEST_F(CommonInfoTest, AmountsAddAndShowWithCommas) {
    Global::MY_RUNESTONE(1200);
    CommonInfo* info = MakeLobbyInfo();
    info->SetRuneStone(35);
    EXPECT_EQ(Global::MY_RUNESTONE(), 1235);
    EXPECT_EQ(info->lbl_myRuneStone->text, "1,235");
    info->SetJewel(-55);  // the callers test first; the operation itself has no floor
    EXPECT_EQ(Global::MY_JEWEL(), -55);
    EXPECT_EQ(info->lbl_myPearl->text, "-55");
}

// The label fields are left unset, as in a scene that shows no currencies: the setters must skip
// the drawing and still store.
TEST_F(CommonInfoTest, SceneWithoutLabelsStillStores) {
    auto* info = GameObject::Create("CommonInfo")->AddComponent<CommonInfo>();
    info->SetJewel(30);
    info->SetRuneStone(2);
    EXPECT_EQ(Global::MY_JEWEL(), 30);
    EXPECT_EQ(Global::MY_RUNESTONE(), 2);
}

TEST_F(CommonInfoTest, HugeTotalsDoNotWrapToNegative) {
    Global::MY_JEWEL(INT_MAX - 10);
    CommonInfo* info = MakeLobbyInfo();
    // INT_MAX - 10 + 240 would pass the int range by 230, so the sum has to stop at INT_MAX.
    info->SetJewel(240);
    EXPECT_EQ(Global::MY_JEWEL(), INT_MAX);
}

TEST_F(CommonInfoTest, RankOfPoints) {
    struct Case {
        int points;
        int rank;
    };
    // The pairs sit on both sides of a threshold: 49 is still rank 1 and 50 is rank 2, so a
    // threshold belongs to the rank it opens. Negative points read as rank 1.
    const std::vector<Case> cases = {{0, 1},     {49, 1},    {50, 2},    {149, 2},    {150, 3},
                                     {3950, 17}, {4399, 17}, {4400, 18}, {99999, 18}, {-5, 1}};
    for (Case c : cases) EXPECT_EQ(CommonInfo::GetRankLevel(c.points), c.rank) << c.points;
}

TEST_F(CommonInfoTest, RankPointsNeverFallBelowZero) {
    struct Case {
        int stored;
        int change;
        int total;
    };
    const std::vector<Case> cases = {{10, -14, 0}, {0, 25, 25}, {14, -14, 0}, {100, -14, 86}, {0, -14, 0}};
    for (Case c : cases) {
        // GetRakExp stores its total as well as returning it, so each case sets the record afresh.
        // With 10 stored, a change of -14 would give -4, which is held at 0.
        CommonInfo::MY_RANK_EXP(c.stored);
        EXPECT_EQ(CommonInfo::GetRakExp(c.change), c.total) << c.stored << " " << c.change;
        EXPECT_EQ(CommonInfo::MY_RANK_EXP(), c.total);
    }
}

// Gauges run towards the next threshold; at the top of the scale there is none, and they read full.
TEST_F(CommonInfoTest, RankGaugesAreFullAtTheTop) {
    // The fill is (points - from) / (to - from) with no cap at 1: 160 / 50 = 3.2, then (160 - 50)
    // / (150 - 50) = 1.1.
    EXPECT_FLOAT_EQ(CommonInfo::RankGaugeFill(160, 0, CommonInfo::RankThreshold(0)), 3.2f);
    EXPECT_FLOAT_EQ(
        CommonInfo::RankGaugeFill(160, CommonInfo::RankThreshold(0), CommonInfo::RankThreshold(1)), 1.1f);
    EXPECT_EQ(CommonInfo::RankThreshold(-1), 0) << "before the first reward";
    EXPECT_EQ(CommonInfo::RankThreshold(16), 4400);
    EXPECT_EQ(CommonInfo::RankThreshold(17), 0);
    // An upper threshold of 0 stands for "no next rank" and must not be used as a divisor.
    // Measured against 4400, 4386 points would fill only about 0.997, so the exact 1.0 tells the
    // two apart.
    EXPECT_EQ(CommonInfo::RankGaugeFill(4386, 0, CommonInfo::RankThreshold(CommonInfo::kTopRank - 1)), 1.0f);
    EXPECT_EQ(CommonInfo::RankGaugeFill(5000, 4400, CommonInfo::RankThreshold(17)), 1.0f);
}

// Counts how often the label's object is shown: each showing replays its appear animation.
class ShowCounter : public Behaviour {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

class BattleGoldTest : public test::BattleSceneFixture {
protected:
    CommonInfo* info = nullptr;
    Label* gold = nullptr;
    ShowCounter* counter = nullptr;

    void SetUp() override {
        BattleSceneFixture::SetUp();
        GameObject* label = GameObject::Create("lbl_myGold");
        gold = label->AddComponent<Label>();
        counter = label->AddComponent<ShowCounter>();
        // A value that the start of the battle must replace with 10.
        GameManager::GameGold = 777;
        {
            // The scope holds back the waking until lbl_myGold is assigned; Awaken then runs the
            // start with its label in place.
            Engine::BuildScope building;
            info = GameObject::Create("CommonInfo")->AddComponent<CommonInfo>();
            info->lbl_myGold = gold;
        }
        Engine::Awaken(info->gameObject);
    }
};

TEST_F(BattleGoldTest, BattleStartsWithTenGoldShown) {
    EXPECT_EQ(GameManager::GameGold, 10);
    EXPECT_EQ(gold->text, "10");
}

TEST_F(BattleGoldTest, SetGoldAddsWithoutBoundsShowsCommasAndReplaysTheLabel) {
    const struct {
        int add;
        int total;
        const char* text;
    } steps[] = {{5, 15, "15"}, {-15, 0, "0"}, {-40, -40, "-40"}, {1234567, 1234527, "1,234,527"}};
    // Each step adds to the total that the one before it left, from 10 to 15, 0, -40 and 1234527.
    // The count is read here so that showings during the setup don't matter.
    int shows = counter->shown;
    for (const auto& s : steps) {
        info->SetGold(s.add);
        EXPECT_EQ(GameManager::GameGold, s.total) << s.add;
        EXPECT_EQ(gold->text, s.text) << s.add;
        EXPECT_EQ(counter->shown, ++shows) << "the label is hidden and shown again";
        EXPECT_TRUE(gold->gameObject->activeSelf());
    }
}

}  // namespace
}  // namespace qm
