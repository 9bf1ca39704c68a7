/*
 * Turns display time into a count of fixed steps due.
 */
#include "session/FrameClock.h"

#include <cmath>

namespace qm::session {

int FrameClock::Due(double nowSeconds) {
    if (!started_) {
        started_ = true;
        start_ = nowSeconds;
    }
    int64_t due = static_cast<int64_t>(std::floor((nowSeconds - start_) / kStepSeconds)) - done_;
    if (due > kMostSteps) {
        // With 20 due, 9 are counted as done unrun, leaving 11.
        done_ += due - kMostSteps;
        due = kMostSteps;
    }
    return static_cast<int>(due < 0 ? 0 : due);
}

}  // namespace qm::session
