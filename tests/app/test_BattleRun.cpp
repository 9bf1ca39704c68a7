/*
 * Runs whole simulated battles through BattleRun::Run and checks the summary and trace it returns.
 * Options builds the settings, the seed is passed beside them, and the last argument is true in
 * the tests that compare traces. The battles are compared with each other or against fixed result
 * codes and counts.
 */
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

// The elapsed real time differs between equal battles, so it must go before summaries are
// compared. The parameter is a copy, and the caller's summary keeps its field.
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
        // Two empty traces would compare equal, so this keeps the check above from passing on
        // nothing.
        EXPECT_FALSE(first.trace.empty());
    }
}

// What only a viewer sees (floating numbers, effects that hurt nobody, sounds, animation states)
// is left out of a simulated battle; the battle must not notice.
TEST(BattleRunTest, ABattleNobodyWatchesIsTheBattleAViewerSees) {
    for (const char* mode : {"team", "pvp"}) {
        for (uint64_t seed : {1u, 2u}) {
            SimOptions options = Options(mode, "greedy");
            auto headless = BattleRun::Run(options, seed, true);
            // The same options object is used again, which leaves this flag as the one difference
            // between the two runs.
            options.shown = true;
            auto shown = BattleRun::Run(options, seed, true);
            EXPECT_EQ(WithoutWallTime(headless.summary), WithoutWallTime(shown.summary))
                << mode << " seed " << seed;
            // Compared whole but not printed: a battle's trace runs to megabytes.
            EXPECT_TRUE(headless.trace == shown.trace) << mode << " seed " << seed;
        }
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
        // The idle policy must really leave the lane empty while the computer plays on; otherwise
        // the result code would prove little about an undefended lane.
        EXPECT_EQ(outcome.summary["player"]["summons"], 0) << c.mode;
        EXPECT_GT(outcome.summary["ai"]["summons"], 0) << c.mode;
    }
}

TEST(BattleRunTest, TheTimeCapEndsABattleWithCodeZero) {
    auto outcome = BattleRun::Run(Options("team", "idle", 3.0), 1, false);
    EXPECT_EQ(outcome.summary["result"], 0);
    // The cap counts simulated time: 3.0 seconds at 45 frames a second are 135 frames, however
    // fast the machine runs them.
    EXPECT_EQ(outcome.summary["frames"], 135);
}

TEST(BattleRunTest, TheGreedyPlayerSummonsThroughTheSlots) {
    auto outcome = BattleRun::Run(Options("team", "greedy"), 1, false);
    EXPECT_GE(outcome.summary["player"]["summons"].get<int>(), 2);
}

}  // namespace
}  // namespace qm::sim
