#include "play/FrameClock.h"

#include <algorithm>

namespace qm::play {

int FrameClock::Advance(double wallSeconds, int speed) {
    const double factor = std::max(speed, 1);
    pending_ = std::min(pending_ + factor * std::max(wallSeconds, 0.0), factor * kMostCatchUpSeconds);
    int steps = 0;
    // Three steps' time is three steps, whatever the sum's rounding.
    constexpr double kSlack = 1e-9;
    while (pending_ >= kStepSeconds - kSlack) {
        pending_ -= kStepSeconds;
        ++steps;
    }
    return steps;
}

}  // namespace qm::play
