/*
 * Starts and stops music on one audio source; on and off only set the volume, without calling Play
 * or Stop, and each method does nothing while the source is null.
 */
#include "shell/BGM_Sound.h"

#include "platform/AudioSource.h"

namespace qm {

void BGM_Sound::SOUNDPLAY_BGM(const std::shared_ptr<const AudioClip>& _clip) {
    if (_clip == nullptr || _audioSource == nullptr) return;
    _audioSource->clip = _clip;
    _audioSource->Play();
}

void BGM_Sound::SOUNDPLAY_BGM_STOP() {
    if (_audioSource != nullptr) _audioSource->Stop();
}

void BGM_Sound::SOUNDBGM_ON() {
    if (_audioSource != nullptr) _audioSource->SetVolume(0.6f);
}

void BGM_Sound::SOUNDBGM_OFF() {
    if (_audioSource != nullptr) _audioSource->SetVolume(0.0f);
}

}  // namespace qm
