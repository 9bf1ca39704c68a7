#pragma once

#include <string_view>

namespace qm {

// The keys a window has beside the device's back key (Escape), by their lower-case names, so that a
// scripted session presses the same ones: Space pauses or resumes a battle, S steps its speed, D shows
// or hides its damage meter.
// F11 (full screen) is the window's own, and the page's: the browser's full screen. The battle's
// pause cover lists them.
class HotKeys {
public:
    // False when the key does nothing here (no battle, or not one of these keys).
    static bool Press(std::string_view name);

    // Hears every key that acts, before it acts (the replay recorder: a pause changes the battle's
    // frames, so a kept battle keeps its keys too).
    static inline void (*onPress)(std::string_view name) = nullptr;
};

}  // namespace qm
