#pragma once

#include <cstdint>

namespace qm::session {

// The game's clock in a window or a page: whole 1/45 s steps counted from the first display frame,
// so no rounding piles up however the display's frames fall. After a stall (a dragged window, a
// hidden page, a debugger) at most kMostSteps run at once and the rest are let go, so the game never
// races to catch up.
class FrameClock {
public:
    static constexpr double kStepSeconds = 1.0 / 45.0;
    static constexpr int64_t kMostSteps = 11;  ///< about a quarter second

    // The steps due at a display frame at `nowSeconds`; any left unrun stay due.
    int Due(double nowSeconds);
    // One due step has run.
    void Stepped() { ++done_; }

    int64_t done() const { return done_; }

private:
    bool started_ = false;
    double start_ = 0.0;
    int64_t done_ = 0;
};

}  // namespace qm::session
