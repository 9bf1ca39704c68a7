/*
 * Plays effects on a fixed bank of channels. Static Play reaches the live manager, PlaySound asks
 * ChannelFor for a channel, and a null answer drops the sound without queuing it.
 */
#include "shell/Sound_EffectManager.h"

#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "shell/Sound_Effect.h"

namespace qm {

void Sound_EffectManager::Awake() {
    Incetance = this;
}

void Sound_EffectManager::OnDestroy() {
    if (Incetance == this) Incetance = nullptr;
}

Sound_Effect* Sound_EffectManager::FreeChannel() const {
    for (Sound_Effect* channel : _soundEffect) {
        if (channel != nullptr && !channel->isPlaying()) return channel;
    }
    return nullptr;
}

bool Sound_EffectManager::IsVolley(const Clip& clip) const {
    // A clip that was never set is null too, so without this test a channel holding no clip would
    // match an unset volley entry.
    if (clip == nullptr) return false;
    // Clips are compared by pointer: a channel counts only if it holds the same clip object as one
    // of these fields.
    for (const Clip* volley :
         {&_ArcherAttack, &_WizardAttack, &_skill_Archer_IceHit, &_skill_Archer_PoisonHit,
          &_skill_Archer_FireHit, &_skill_Archer_LightHit, &_skill_Wizard_IceHit, &_skill_Wizard_PoisonHit,
          &_skill_Wizard_FireHit, &_skill_Wizard_LightHit})
        if (*volley == clip) return true;
    return false;
}

Sound_Effect* Sound_EffectManager::ChannelFor(const Clip& clip) const {
    if (Sound_Effect* free = FreeChannel()) return free;
    // The null test matters when _LaneWarning is unset, as a null clip would then equal it and
    // could cut off a volley.
    if (clip == nullptr || clip != _LaneWarning) return nullptr;
    // The next volley replaces a shot's sound soon enough; a missed warning costs the battle.
    for (Sound_Effect* channel : _soundEffect) {
        // The first match in channel order is taken, however far its sound has played.
        if (channel != nullptr && channel->_audioSource != nullptr && IsVolley(channel->_audioSource->clip))
            return channel;
    }
    return nullptr;
}

void Sound_EffectManager::PlaySound(const Clip& _clip) {
    if (Sound_Effect* channel = ChannelFor(_clip)) channel->SOUNDPLAY_EFFECT(_clip);
}

void Sound_EffectManager::PlaySound(const Clip& _clip, float _delay) {
    if (Sound_Effect* channel = ChannelFor(_clip)) channel->SOUNDPLAY_EFFECT(_clip, _delay);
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

void Sound_EffectManager::Play(Clip Sound_EffectManager::*clip) {
    // Nothing sounds while the presentation is hidden. The member pointer lets callers name a clip
    // without a manager, and it is read only once one is known to exist.
    if (!Application::presentationShown) return;
    if (Incetance != nullptr) Incetance->PlaySound(Incetance->*clip);
}

}  // namespace qm
