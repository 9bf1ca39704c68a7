#pragma once

#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"

namespace qm {

class Sound_Effect;

// The bank of sound-effect channels and the game's named effect clips. An effect takes the first
// channel that is not playing; when all are busy it is dropped, but for the lane warning, which
// takes over a channel playing a shot or a hit so it is heard over a late battle's volleys.
class Sound_EffectManager : public Behaviour {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static inline Sound_EffectManager* Incetance = nullptr;

    std::vector<Sound_Effect*> _soundEffect;  ///< the channels, in order

    Clip _ButtonBase01, _ButtonBase02, _ButtonBase03, _ButtonBase04, _ButtonExit01;
    Clip _GetItem01, _GetPenta, _UpgradeRune, _EquipItem, _move;
    Clip _MakeDeck, _UpgradeElemental, _UpgradeGold, _GameWin, _GameLose, _Merge;
    Clip _ArcherAttack, _WizardAttack;
    Clip _LaneWarning;    ///< an enemy is close to its lane's end
    Clip _NotEnoughGold;  ///< a summon or upgrade refused for its price
    Clip _skill_Archer_IceHit, _skill_Archer_PoisonHit, _skill_Archer_FireHit, _skill_Archer_LightHit;
    Clip _skill_Wizard_IceHit, _skill_Wizard_PoisonHit, _skill_Wizard_FireHit, _skill_Wizard_LightHit;

    void Awake() override;
    void OnDestroy() override;

    void PlaySound(const Clip& _clip);
    // Takes the channel now and plays on it after _delay seconds.
    void PlaySound(const Clip& _clip, float _delay);
    // Every channel at full volume (on) or silent (off).
    void SetChannelsOn(bool on);

    // Plays one of the named clips when the game has a sound-effect manager; a battle opened on its
    // own (tests, the simulator) may have none.
    static void Play(Clip Sound_EffectManager::*clip);

private:
    Sound_Effect* FreeChannel() const;
    Sound_Effect* ChannelFor(const Clip& clip) const;
    bool IsVolley(const Clip& clip) const;
};

}  // namespace qm
