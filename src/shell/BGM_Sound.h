#pragma once

#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Singleton.h"

namespace qm {

class AudioSource;

// The music player; one for the whole run.
class BGM_Sound : public Singleton<BGM_Sound> {
public:
    static constexpr const char* kClassName = "BGM_Sound";

    AudioSource* _audioSource = nullptr;
    std::shared_ptr<const AudioClip> _bgm_Lobby;
    std::shared_ptr<const AudioClip> _bgm_GamePlay;
    std::string _file;

    // Plays the clip from its beginning, when there is a clip and a source to play it.
    void SOUNDPLAY_BGM(const std::shared_ptr<const AudioClip>& _clip);
    void SOUNDPLAY_BGM_STOP();
    void SOUNDBGM_ON();   ///< music volume 0.6
    void SOUNDBGM_OFF();  ///< music volume 0
};

}  // namespace qm
