#pragma once

#include <string>
#include <string_view>

#include "platform/MathTypes.h"

namespace qm {
class Label;
}

namespace qm::play {

// What the replay window's viewer controls: a hold and a speed of its own. The battle's pause and
// speed buttons and the Space and S keys drive them, as they drive a played battle, but nothing of
// it reaches the battle: its inputs, its pauses and its speed keys are the file's, so a replay held
// or shown at 3x is the same battle. The result's Confirm closes the window, as Escape does, and a
// line at the top bar's left says so in the game's language.
class ReplayControls {
public:
    static constexpr int kFastestSpeed = 3;

    // Puts the line in the battle scene shown (call after the replay has built it).
    void Show();

    // A key by its lower-case name; true when it closes the window.
    bool Press(std::string_view key);
    // A tap at a virtual screen point, on what a touch there reaches now; true when it closes.
    bool Tap(Vector2 screen);

    // Due frames run per due frame of the clock: 0 while held, else the viewer's speed.
    int rate() const { return held_ ? 0 : speed_; }
    bool held() const { return held_; }
    int speed() const { return speed_; }
    std::string caption() const;

private:
    void Refresh();

    bool held_ = false;
    int speed_ = 1;
    Label* line_ = nullptr;
};

}  // namespace qm::play
