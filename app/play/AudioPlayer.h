#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frontend/SoundVoices.h"

struct Mix_Chunk;

namespace qm {
class AudioSource;
}

namespace qm::play {

// Makes the game's sound with SDL2_mixer: a source's voice is a mixer channel of its own.
// Without an audio device the game runs silently and the log says so once.
class AudioPlayer : public frontend::SoundVoices {
public:
    AudioPlayer();
    ~AudioPlayer() override;

    bool ok() const { return open_; }

    // True while the source's own mixer channel is making its sound.
    bool IsSounding(const AudioSource& source) const;

    // Mixer channels in use, one a source.
    static constexpr int kChannels = 32;

private:
    struct Sound {
        std::vector<int16_t> samples;  ///< stereo frames at the mixer's rate
        Mix_Chunk* chunk = nullptr;
    };

    void StartVoice(int voice, const std::string& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void SetVolume(int voice, float volume) override;
    Mix_Chunk* ChunkOf(const std::string& clipName);

    bool audioStarted_ = false;
    bool open_ = false;
    std::map<std::string, Sound> sounds_;
};

}  // namespace qm::play
