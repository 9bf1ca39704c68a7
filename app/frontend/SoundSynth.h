#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::frontend {

// The game's own sounds, made in code from tones, chirps and noise with envelopes: one for every
// named clip, and two looping tunes for the lobby and the battle (the title plays a third).
// The same name always gives the same samples.
class SoundSynth {
public:
    static constexpr int kRate = 44100;  ///< samples a second, mono

    // The sound of a clip by its name; a name with no sound of its own gets a soft blip.
    static std::vector<int16_t> Make(const std::string& clipName);
    // True when the name has a sound made for it.
    static bool Knows(const std::string& clipName);
    // Every name with a sound made for it.
    static std::vector<std::string> Names();
};

}  // namespace qm::frontend
