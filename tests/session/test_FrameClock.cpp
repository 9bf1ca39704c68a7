// The clock of the window and the page: the fixed 1/45 s steps follow the display's frames without
// drift, whatever their rate or jitter, and a stall costs at most a quarter second of catching up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <vector>

#include "session/FrameClock.h"

namespace qm::session {
namespace {

constexpr double kStep = FrameClock::kStepSeconds;

// Runs the display's frames at the given times; every due step runs. The steps run per frame.
std::vector<int> Play(FrameClock& clock, const std::vector<double>& times) {
    std::vector<int> steps;
    for (double now : times) {
        const int due = clock.Due(now);
        for (int i = 0; i < due; ++i) clock.Stepped();
        steps.push_back(due);
    }
    return steps;
}

struct Display {
    double hz;
    double jitterSeconds;
};

void PrintTo(const Display& display, std::ostream* out) {
    *out << display.hz << " Hz, jitter " << display.jitterSeconds << " s";
}

class FrameClockRateTest : public ::testing::TestWithParam<Display> {};

TEST_P(FrameClockRateTest, TheStepsKeepToGameTimeAtAnyDisplayRate) {
    const Display display = GetParam();
    uint32_t seed = 7;
    auto random = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    std::vector<double> times;
    for (double t = 1.0; t < 1.0 + 600.0; t += 1.0 / display.hz)
        times.push_back(t + (random() - 0.5) * display.jitterSeconds);
    std::sort(times.begin(), times.end());
    FrameClock clock;
    const std::vector<int> steps = Play(clock, times);
    const long ran = std::accumulate(steps.begin(), steps.end(), 0L);
    EXPECT_EQ(ran, static_cast<long>(std::floor((times.back() - times.front()) / kStep)))
        << "every due step and no more after ten minutes";
    // No frame runs more than its own time holds, give or take one step that falls on its edge.
    const int most = static_cast<int>(std::ceil((1.0 / display.hz + display.jitterSeconds) / kStep)) + 1;
    EXPECT_LE(*std::max_element(steps.begin(), steps.end()), most) << "no burst";
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameClockRateTest,
                         ::testing::Values(Display{60, 0}, Display{59.94, 0}, Display{90, 0},
                                           Display{120, 0.003}, Display{144, 0.002}, Display{30, 0.005},
                                           Display{45, 0}),
                         [](const ::testing::TestParamInfo<Display>& info) {
                             return "Hz" + std::to_string(static_cast<int>(info.param.hz * 100)) + "Jitter" +
                                    std::to_string(static_cast<int>(info.param.jitterSeconds * 1000));
                         });

TEST(FrameClockTest, AStallIsNotRacedThroughAndTheClockGoesOnFromIt) {
    FrameClock clock;
    Play(clock, {0.0, 1.0});
    EXPECT_EQ(clock.done(), 45);
    // Five seconds hidden: at most 11 steps at once, then the usual pace.
    EXPECT_EQ(Play(clock, {6.0}), std::vector<int>{11});
    EXPECT_EQ(Play(clock, {6.0 + kStep, 6.0 + 2 * kStep}), (std::vector<int>{1, 1}));
}

TEST(FrameClockTest, StepsLeftUnrunStayDue) {
    // The record is being stored: a frame runs none of its steps, and the next one runs them.
    FrameClock clock;
    clock.Due(0.0);
    EXPECT_EQ(clock.Due(3 * kStep + 0.001), 3);
    EXPECT_EQ(Play(clock, {4 * kStep + 0.001}), std::vector<int>{4});
}

}  // namespace
}  // namespace qm::session
