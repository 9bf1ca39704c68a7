#pragma once

#include <memory>

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"

namespace qm {

class AudioSource;

// One sound-effect channel.
class Sound_Effect : public Behaviour {
public:
    static inline Sound_Effect* _instance = nullptr;
    AudioSource* _audioSource = nullptr;

    bool isPlaying() const;
    // The channel's clip becomes _clip and plays once.
    void SOUNDPLAY_EFFECT(const std::shared_ptr<const AudioClip>& _clip);
    void SOUNDPLAY_EFFECT(const std::shared_ptr<const AudioClip>& _clip, float _time);
    void SOUNDEFFECT_ON();   ///< volume 1
    void SOUNDEFFECT_OFF();  ///< volume 0

    Routine _Delay_SOUNDPLAY_EFFECT(std::shared_ptr<const AudioClip> _clip, float _time);
};

}  // namespace qm
