#include <gtest/gtest.h>

#include "sim/BattleRun.h"

namespace qm::sim {
namespace {

SimOptions Options(const char* mode, const char* policy, double maxSeconds = 600.0) {
    SimOptions options;
    options.mode = mode;
    options.policy = policy;
    options.maxSeconds = maxSeconds;
    return options;
}

nlohmann::ordered_json WithoutWallTime(nlohmann::ordered_json summary) {
    summary.erase("wall_seconds");
    return summary;
}

TEST(BattleRunTest, SameSeedGivesTheSameBattle) {
    for (const char* mode : {"team", "pvp"}) {
        SimOptions options = Options(mode, "greedy");
        auto first = BattleRun::Run(options, 7, true);
        auto second = BattleRun::Run(options, 7, true);
        EXPECT_EQ(WithoutWallTime(first.summary), WithoutWallTime(second.summary)) << mode;
        EXPECT_EQ(first.trace, second.trace) << mode;
        EXPECT_FALSE(first.trace.empty());
    }
}

TEST(BattleRunTest, AnUndefendedLaneEndsTheBattleWithItsCode) {
    struct Case {
        const char* mode;
        int result;
    };
    for (Case c : {Case{"team", 1}, Case{"pvp", 11}}) {
        auto outcome = BattleRun::Run(Options(c.mode, "idle"), 1, false);
        EXPECT_EQ(outcome.summary["result"], c.result) << c.mode;
        EXPECT_EQ(outcome.summary["player"]["summons"], 0) << c.mode;
        EXPECT_GT(outcome.summary["ai"]["summons"], 0) << c.mode;
    }
}

TEST(BattleRunTest, TheTimeCapEndsABattleWithCodeZero) {
    auto outcome = BattleRun::Run(Options("team", "idle", 3.0), 1, false);
    EXPECT_EQ(outcome.summary["result"], 0);
    EXPECT_EQ(outcome.summary["frames"], 135);
}

TEST(BattleRunTest, TheGreedyPlayerSummonsThroughTheSlots) {
    auto outcome = BattleRun::Run(Options("team", "greedy"), 1, false);
    EXPECT_GE(outcome.summary["player"]["summons"].get<int>(), 2);
}

}  // namespace
}  // namespace qm::sim
