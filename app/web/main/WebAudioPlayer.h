#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {
class AudioSource;
}

namespace qm::web {

// Makes the game's sound through the page's Web Audio, with the clips the desktop synthesizes.
// Every start of a clip reaches it through AudioSource::onPlay; each source plays on a voice of
// its own, and Update follows stops, volumes and mutes after the game's steps, as on the desktop.
// The page resumes its audio on the first touch, as browsers require.
class WebAudioPlayer {
public:
    WebAudioPlayer();
    ~WebAudioPlayer();
    WebAudioPlayer(const WebAudioPlayer&) = delete;
    WebAudioPlayer& operator=(const WebAudioPlayer&) = delete;

    void Update();

    // The samples of a clip (mono, SoundSynth::kRate a second), made once and kept.
    const std::vector<int16_t>& Samples(const std::string& clipName);

private:
    struct Playing {
        int voice = 0;
        const void* clip = nullptr;  ///< the clip started, so a changed clip stops the sound
    };

    void Play(const AudioSource& source);

    std::map<std::string, std::vector<int16_t>> samples_;
    std::map<const AudioSource*, Playing> sources_;
    int nextVoice_ = 1;
};

}  // namespace qm::web
