#include "platform/AudioSource.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace qm {

namespace {
// Sums of the 1/45 s frame land a hair off round times; an end this close is reached.
constexpr double kTolerance = 1e-9;
}  // namespace

void AudioSource::SetVolume(float value) {
    if (!(value > 0.0f)) {
        volume_ = 0.0f;
    } else {
        volume_ = value < 1.0f ? value : 1.0f;
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (clip == nullptr) return;
    playing_ = clip;
    startedAt_ = Time::timeAsDouble;
    if (onPlay) onPlay(*this);
}

void AudioSource::Stop() {
    playing_.reset();
}

bool AudioSource::isPlaying() const {
    if (playing_ == nullptr || playing_ != clip) return false;
    if (loop) return true;
    return Time::timeAsDouble < startedAt_ + clip->length - kTolerance;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace qm
