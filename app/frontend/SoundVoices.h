#pragma once

#include <map>
#include <string>

namespace qm {
class AudioSource;
}

namespace qm::frontend {

// The bookkeeping every front-end's sound shares: each source that starts a clip (heard through
// AudioSource::onPlay) gets a voice of its own, the lowest free one, so a sound the game drops
// because all its voices are busy is never heard either; Update, after the game's steps, stops the
// voices of sources that stopped, changed their clip, went away or were hidden, and follows every
// other one's volume and mute. A front-end supplies only how a voice plays.
class SoundVoices {
public:
    virtual ~SoundVoices();
    SoundVoices(const SoundVoices&) = delete;
    SoundVoices& operator=(const SoundVoices&) = delete;

    void Update();

protected:
    // Up to mostVoices at once (0: as many as there are sources).
    explicit SoundVoices(int mostVoices);
    // Starts hearing the game's sources; a front-end without sound never does.
    void Listen();
    // The voice a source plays on, or -1 when it has none.
    int VoiceOf(const AudioSource& source) const;

    virtual void StartVoice(int voice, const std::string& clip, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;

private:
    struct Playing {
        int voice = -1;
        const void* clip = nullptr;  ///< the clip started, so a changed clip stops the sound
    };

    void Play(const AudioSource& source);
    int FreeVoice() const;

    int mostVoices_;
    bool listening_ = false;
    std::map<const AudioSource*, Playing> sources_;
};

}  // namespace qm::frontend
