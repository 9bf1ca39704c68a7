/*
 * Spreads effect clips over a bank of channels. The static Play is the entry for the rest of the
 * game: it finds the current manager, picks the clip from it, and PlaySound passes that to a free
 * channel.
 */
#include "shell/Sound_EffectManager.h"

#include "platform/Application.h"
#include "shell/Sound_Effect.h"

namespace qm {

void Sound_EffectManager::Awake() {
    Incetance = this;
}

void Sound_EffectManager::OnDestroy() {
    if (Incetance == this) Incetance = nullptr;
}

Sound_Effect* Sound_EffectManager::FreeChannel() const {
    // The order of the list decides: with the first two channels busy, the third is taken.
    // Unassigned entries are skipped.
    for (Sound_Effect* channel : _soundEffect) {
        if (channel != nullptr && !channel->isPlaying()) return channel;
    }
    return nullptr;
}

void Sound_EffectManager::PlaySound(const Clip& _clip) {
    if (Sound_Effect* channel = FreeChannel()) channel->SOUNDPLAY_EFFECT(_clip);
}

void Sound_EffectManager::PlaySound(const Clip& _clip, float _delay) {
    if (Sound_Effect* channel = FreeChannel()) channel->SOUNDPLAY_EFFECT(_clip, _delay);
}

void Sound_EffectManager::SetChannelsOn(bool on) {
    for (Sound_Effect* channel : _soundEffect) {
        if (channel == nullptr) continue;
        if (on) {
            channel->SOUNDEFFECT_ON();
        } else {
            channel->SOUNDEFFECT_OFF();
        }
    }
}

// A pointer to member names the clip without needing a manager, so callers can ask for a sound
// without checking that one exists.
void Sound_EffectManager::Play(Clip Sound_EffectManager::*clip) {
    if (!Application::presentationShown) return;
    if (Incetance != nullptr) Incetance->PlaySound(Incetance->*clip);
}

}  // namespace qm
