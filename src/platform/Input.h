#pragma once

namespace qm {

// Pointer input on objects and the device's back key. Events queued by a front-end, the bot or a
// script are delivered in the input step of the next frame.
class Input {
public:
    static void ProcessEvents();
    static void Reset();
};

}  // namespace qm
