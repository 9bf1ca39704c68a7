#pragma once

namespace qm::play {

// How many fixed steps of 1/45 s a window runs for the time that has passed: a battle at 2x or 3x
// runs two or three steps in the time of one, so it is the same battle, shown faster. After a stall
// (a dragged window, a debugger) the game does not race to catch up.
class FrameClock {
public:
    static constexpr double kStepSeconds = 1.0 / 45.0;
    static constexpr double kMostCatchUpSeconds = 0.25;

    // Steps due after wallSeconds more at this speed (steps per step's time).
    int Advance(double wallSeconds, int speed);

private:
    double pending_ = 0.0;  ///< game seconds owed
};

}  // namespace qm::play
