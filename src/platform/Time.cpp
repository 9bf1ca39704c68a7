/*
 * Advances the shared clock by one fixed frame, whatever real time has passed.
 */
#include "platform/Time.h"

namespace qm {

void Time::BeginFrame() {
    ++frameCount;
    paused = timeScale <= 0.0f;
    unscaledDeltaTime = kFrameSeconds;
    deltaTime = kFrameSeconds * timeScale;
    timeAsDouble += static_cast<double>(kFrameSeconds) * static_cast<double>(timeScale);
    // Copied from the double sum, so that float rounding does not build up frame after frame.
    time = static_cast<float>(timeAsDouble);
    unscaledTime += kFrameSeconds;
}

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0f;
    timeAsDouble = 0.0;
    unscaledTime = 0.0f;
    frameCount = 0;
    paused = false;
}

}  // namespace qm
