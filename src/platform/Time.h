#pragma once

namespace qm {

// Game time. Logic always advances by one fixed frame of 1/45 s times the time scale.
class Time {
public:
    static constexpr float kFrameSeconds = 1.0f / 45.0f;
    // Waits are given in 32-bit float seconds (0.6f is a hair above 0.6) and frame times add up
    // with rounding, so a wait counts as due this close to its time: 0.6 s is 27 frames, not 28.
    static constexpr double kWaitTolerance = 1e-5;

    static inline float timeScale = 1.0f;  ///< 0 pauses: the frames that begin at 0 are paused frames
    static inline float deltaTime = 0.0f;  ///< scaled seconds of the current frame
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;          ///< scaled seconds since the start
    static inline double timeAsDouble = 0.0;  ///< the same, without float drift; routines wait on it
    static inline float unscaledTime = 0.0f;
    static inline int frameCount = 0;
    // This frame began at time scale 0. In a paused frame game time stands still and only what runs
    // while paused moves (Behaviour::runsWhilePaused); the rest goes on as if the frame never was.
    static inline bool paused = false;

    // Starts a new frame: called by the engine before anything of that frame runs.
    static void BeginFrame();
    static void Reset();
};

}  // namespace qm
