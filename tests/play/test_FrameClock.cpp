/*
 * Checks how many fixed steps of 1/45 s the clock hands out for a frame's wall time and battle
 * speed.
 */
#include <gtest/gtest.h>

#include "play/FrameClock.h"

namespace qm::play {
namespace {

TEST(FrameClockTest, AFasterBattleRunsMoreOfTheSameStepsPerFrame) {
    // The stall counts as 0.25 s: 0.25 x 3 x 45 = 33.75, so 33 whole steps.
    struct Case {
        int speed;
        double wallSeconds;
        int steps;
    } cases[] = {
        {1, 1.0 / 45.0, 1}, {2, 1.0 / 45.0, 2},
        {3, 1.0 / 45.0, 3}, {3, 1.0, 33},        // a stall: at most 0.25 s x 3
        {1, 0.5 / 45.0, 0}, {0, 1.0 / 45.0, 1},  // a speed below 1 is 1
    };
    for (const Case& c : cases) {
        FrameClock clock;
        EXPECT_EQ(clock.Advance(c.wallSeconds, c.speed), c.steps) << c.speed << " " << c.wallSeconds;
    }
}

TEST(FrameClockTest, TimeShortOfAStepIsOwedToTheNextFrame) {
    FrameClock clock;
    // Two frames of 0.6 step add up to 1.2, so the second runs one.
    EXPECT_EQ(clock.Advance(0.6 / 45.0, 1), 0);
    EXPECT_EQ(clock.Advance(0.6 / 45.0, 1), 1);
}

}  // namespace
}  // namespace qm::play
