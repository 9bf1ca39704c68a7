/*
 * Plays clips on one audio source, at once or after a delay, and mutes it through its volume.
 */
#include "shell/Sound_Effect.h"

#include "platform/AudioSource.h"

namespace qm {

bool Sound_Effect::isPlaying() const {
    return _audioSource != nullptr && _audioSource->isPlaying();
}

void Sound_Effect::SOUNDPLAY_EFFECT(const std::shared_ptr<const AudioClip>& _clip) {
    if (_audioSource == nullptr || _clip == nullptr) return;
    _audioSource->clip = _clip;
    _audioSource->Play();
}

void Sound_Effect::SOUNDPLAY_EFFECT(const std::shared_ptr<const AudioClip>& _clip, float _time) {
    StartCoroutine(_Delay_SOUNDPLAY_EFFECT(_clip, _time));
}

// The clip is taken by value so that the coroutine owns a share of it across the wait; a reference
// could outlive the caller's pointer.
Routine Sound_Effect::_Delay_SOUNDPLAY_EFFECT(std::shared_ptr<const AudioClip> _clip, float _time) {
    co_await WaitForSeconds{_time};
    SOUNDPLAY_EFFECT(_clip);
}

void Sound_Effect::SOUNDEFFECT_ON() {
    if (_audioSource != nullptr) _audioSource->SetVolume(1.0f);
}

void Sound_Effect::SOUNDEFFECT_OFF() {
    // Muting does not stop playback, so a silent channel can still report itself as playing.
    if (_audioSource != nullptr) _audioSource->SetVolume(0.0f);
}

}  // namespace qm
