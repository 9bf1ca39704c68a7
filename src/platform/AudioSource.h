#pragma once

#include <functional>
#include <memory>

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"

namespace qm {

// A speaker on an object. The core keeps only its state: a played clip counts as playing for its
// length of game time (for ever while looping) or until Stop; hiding the object or giving it
// another clip stops it. A front-end makes the sound, told of every start through onPlay.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  ///< starts the clip each time the object is shown

    float volume() const { return volume_; }
    void SetVolume(float value);  ///< kept within 0..1

    // Starts the clip from its beginning; a source that is hidden or switched off does not play.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called at every start of a clip; nobody listens unless a front-end sets it.
    static inline std::function<void(const AudioSource&)> onPlay;

private:
    float volume_ = 1.0f;
    std::shared_ptr<const AudioClip> playing_;  ///< the clip started last; a new clip ends it
    double startedAt_ = 0.0;
};

}  // namespace qm
