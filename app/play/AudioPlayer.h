#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace qm {
class AudioSource;
}

namespace qm::play {

// Makes the game's sound with SDL2_mixer. Every start of a clip reaches it through
// AudioSource::onPlay; each source plays on a mixer channel of its own, so a sound the game drops
// because all its channels are busy is never heard either. Update follows stops, volumes and mutes.
// Without an audio device the game runs silently and the log says so once.
class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool ok() const { return open_; }
    // After the game's steps: sources that stopped, went away or changed their volume are followed.
    void Update();

    // True while the source's own mixer channel is making its sound.
    bool IsSounding(const AudioSource& source) const;

    // Mixer channels in use, one a source.
    static constexpr int kChannels = 32;

private:
    struct Sound {
        std::vector<int16_t> samples;  ///< stereo frames at the mixer's rate
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel = -1;
        const void* clip = nullptr;  ///< the clip started, so a changed clip stops the sound
    };

    void Play(const AudioSource& source);
    Mix_Chunk* ChunkOf(const std::string& clipName);
    int ChannelOf(const AudioSource& source);

    bool audioStarted_ = false;
    bool open_ = false;
    std::map<std::string, Sound> sounds_;
    std::map<const AudioSource*, Playing> sources_;
    int nextChannel_ = 0;
};

}  // namespace qm::play
