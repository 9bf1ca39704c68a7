#pragma once

#include "platform/MathTypes.h"

namespace qm {

// The virtual portrait screen every layout is made for, 720 x 1280 units whatever the device.
// Two coordinate systems live on it:
//   screen points: origin at the bottom-left corner, x right, y up (what Input takes and what the
//                  camera's conversions give, as the engine's screen points do);
//   UI coordinates: origin at the centre, x right, y up (where Layer::UI objects are placed).
class UIRoot {
public:
    static constexpr float kWidth = 720.0f;
    static constexpr float kHeight = 1280.0f;

    static Vector2 ScreenToUI(Vector2 screen) {
        return {screen.x - kWidth * 0.5f, screen.y - kHeight * 0.5f};
    }
    static Vector2 UIToScreen(Vector2 ui) { return {ui.x + kWidth * 0.5f, ui.y + kHeight * 0.5f}; }
};

}  // namespace qm
