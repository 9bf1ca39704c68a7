#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlayerPrefs.h"
#include "services/BestBattles.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

class BestBattlesTest : public test::RecordFixture {
protected:
    // The board as "stage[w]:replay" entries, best first, empty places left out.
    static std::vector<std::string> Shown(BestBattles::Mode mode) {
        std::vector<std::string> shown;
        for (const BestBattles::Entry& entry : BestBattles::Of(mode))
            if (entry.stage > 0)
                shown.push_back(std::to_string(entry.stage) + (entry.won ? "w" : "") + ":" + entry.replay);
        return shown;
    }
};

struct Battle {
    BestBattles::Mode mode;
    int stage;
    bool won;
    const char* replay;  ///< the file kept after it, or null when none was
};

TEST_F(BestBattlesTest, EachModeKeepsItsThreeBestWithTheirReplays) {
    using B = BestBattles;
    for (Battle battle : {Battle{B::TEAM, 5, false, "a"}, Battle{B::TEAM, 9, false, "b"},
                          Battle{B::TEAM, 5, false, "c"},  // an equal one goes behind the earlier
                          Battle{B::TEAM, 2, false, "d"},  // below three better ones: not kept
                          Battle{B::TEAM, 0, false, "e"},  // no stage played
                          Battle{B::PVP, 8, false, "f"}, Battle{B::PVP, 3, true, nullptr},  // a win first
                          Battle{B::PVP, 6, true, "g"}, Battle{B::TEAM, 12, true, "h"}}) {  // co-op: no win
        B::Add(battle.mode, battle.stage, battle.won);
        if (battle.replay != nullptr) B::NameReplay(battle.replay);
    }
    EXPECT_EQ(Shown(B::TEAM), (std::vector<std::string>{"12:h", "9:b", "5:a"}));
    EXPECT_EQ(Shown(B::PVP), (std::vector<std::string>{"6w:g", "3w:", "8:f"}));
}

TEST_F(BestBattlesTest, ABattleNotKeptNamesNoLaterReplay) {
    BestBattles::Add(BestBattles::TEAM, 4, false);
    BestBattles::NameReplay("first");
    BestBattles::NameReplay("second");  // a battle that did not rank
    EXPECT_EQ(Shown(BestBattles::TEAM), (std::vector<std::string>{"4:first"}));
}

TEST_F(BestBattlesTest, ABadStoredStageReadsAsNoBattle) {
    PlayerPrefs::SetInt("BEST_TEAM_STAGE_1", -7);
    PlayerPrefs::SetString("BEST_TEAM_REPLAY_1", "x");
    BestBattles::Add(BestBattles::TEAM, 1, false);
    EXPECT_EQ(Shown(BestBattles::TEAM), (std::vector<std::string>{"1:"}));
}

}  // namespace
}  // namespace qm
