#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frontend/SoundVoices.h"

namespace qm::web {

// Makes the game's sound through the page's Web Audio, with the clips the desktop synthesizes: a
// source's voice is a buffer source and a gain node of the page's. The page resumes its audio on the
// first touch, as browsers require.
class WebAudioPlayer : public frontend::SoundVoices {
public:
    WebAudioPlayer();

    // The samples of a clip (mono, SoundSynth::kRate a second), made once and kept.
    const std::vector<int16_t>& Samples(const std::string& clipName);

private:
    void StartVoice(int voice, const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void SetVolume(int voice, float volume) override;

    std::map<std::string, std::vector<int16_t>> samples_;
};

}  // namespace qm::web
