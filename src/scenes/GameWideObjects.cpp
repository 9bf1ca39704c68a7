/*
 * Builds the sound and notice objects that the whole run shares, outside any one scene's own set.
 * Three builders each make a root object, add its component and fill in that component's fields.
 * BuildGameWideObjects runs them inside one build scope, so that nothing wakes before its wiring
 * is done. It then wakes the three roots itself, but only if no scene build was already under way
 * to do so.
 */
#include "scenes/GameWideObjects.h"

#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "scenes/Widgets.h"
#include "shell/BGM_Sound.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/RecordNotice.h"
#include "shell/Sound_Effect.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

constexpr int kEffectChannels = 8;

std::shared_ptr<const AudioClip> Clip(std::string name, float length) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

// Ties a clip's name and length to the manager field that holds it. The field is a pointer to
// member, so the table can be written before a manager exists.
struct NamedClip {
    Sound_EffectManager::Clip Sound_EffectManager::*field;
    const char* name;
    float length;
};

// Every effect clip: the front-end finds the sound by this name.
const NamedClip kEffectClips[] = {
    {&Sound_EffectManager::_ButtonBase01, "ButtonBase01", 0.3f},
    {&Sound_EffectManager::_ButtonBase02, "ButtonBase02", 0.3f},
    {&Sound_EffectManager::_ButtonBase03, "ButtonBase03", 0.3f},
    {&Sound_EffectManager::_ButtonBase04, "ButtonBase04", 0.3f},
    {&Sound_EffectManager::_ButtonExit01, "ButtonExit01", 0.3f},
    {&Sound_EffectManager::_GetItem01, "GetItem01", 1.0f},
    {&Sound_EffectManager::_GetPenta, "GetPenta", 1.2f},
    {&Sound_EffectManager::_UpgradeRune, "UpgradeRune", 0.8f},
    {&Sound_EffectManager::_EquipItem, "EquipItem", 0.5f},
    {&Sound_EffectManager::_move, "move", 0.4f},
    {&Sound_EffectManager::_MakeDeck, "MakeDeck", 0.5f},
    {&Sound_EffectManager::_UpgradeElemental, "UpgradeElemental", 0.7f},
    {&Sound_EffectManager::_UpgradeGold, "UpgradeGold", 0.7f},
    {&Sound_EffectManager::_GameWin, "GameWin", 1.2f},
    {&Sound_EffectManager::_GameLose, "GameLose", 1.2f},
    {&Sound_EffectManager::_Merge, "Merge", 0.6f},
    {&Sound_EffectManager::_ArcherAttack, "ArcherAttack", 0.3f},
    {&Sound_EffectManager::_WizardAttack, "WizardAttack", 0.4f},
    {&Sound_EffectManager::_LaneWarning, "LaneWarning", 0.5f},
    {&Sound_EffectManager::_NotEnoughGold, "NotEnoughGold", 0.3f},
    {&Sound_EffectManager::_skill_Archer_IceHit, "skill_Archer_IceHit", 0.6f},
    {&Sound_EffectManager::_skill_Archer_PoisonHit, "skill_Archer_PoisonHit", 0.6f},
    {&Sound_EffectManager::_skill_Archer_FireHit, "skill_Archer_FireHit", 0.7f},
    {&Sound_EffectManager::_skill_Archer_LightHit, "skill_Archer_LightHit", 0.5f},
    {&Sound_EffectManager::_skill_Wizard_IceHit, "skill_Wizard_IceHit", 0.8f},
    {&Sound_EffectManager::_skill_Wizard_PoisonHit, "skill_Wizard_PoisonHit", 0.8f},
    {&Sound_EffectManager::_skill_Wizard_FireHit, "skill_Wizard_FireHit", 0.9f},
    {&Sound_EffectManager::_skill_Wizard_LightHit, "skill_Wizard_LightHit", 0.8f},
};

// Needs the caller's build scope: the component is added first and gets its source and tracks
// afterwards, so waking at once would find them unset.
GameObject* BuildMusicPlayer() {
    GameObject* object = GameObject::Create("BGM_Sound");
    auto* music = object->AddComponent<BGM_Sound>();
    auto* source = object->AddComponent<AudioSource>();
    source->loop = true;
    source->SetVolume(0.6f);
    music->_audioSource = source;
    music->_bgm_Lobby = Clip("bgm_lobby", 96.0f);
    music->_bgm_GamePlay = Clip("bgm_gameplay", 128.0f);
    GameObject::DontDestroyOnLoad(object);
    return object;
}

GameObject* BuildSoundEffects() {
    GameObject* object = GameObject::Create("Sound_EffectManager");
    auto* manager = object->AddComponent<Sound_EffectManager>();
    // Counting from 1 shifts names against positions: Sound_Effect1 is _soundEffect[0] and
    // Sound_Effect8 is _soundEffect[7].
    for (int i = 1; i <= kEffectChannels; ++i) {
        GameObject* channelObject = GameObject::Create("Sound_Effect" + std::to_string(i), object);
        auto* channel = channelObject->AddComponent<Sound_Effect>();
        channel->_audioSource = channelObject->AddComponent<AudioSource>();
        manager->_soundEffect.push_back(channel);
    }
    // The row for _Merge, for example, sets manager->_Merge to a new clip named "Merge" of length
    // 0.6. A field without a row is not touched here, so a new effect needs its row above.
    for (const NamedClip& clip : kEffectClips) manager->*clip.field = Clip(clip.name, clip.length);
    // Only the root is marked; the channels hang under it as children.
    GameObject::DontDestroyOnLoad(object);
    return object;
}

// Drawn over every scene and popup, under nothing: the player must see both.
constexpr int kNoticeDepth = 95;

// The component sits on the root, which stays active, while its two messages are children hidden
// separately. Either can be shown without the other.
GameObject* BuildRecordNotice() {
    using W = Widgets;
    GameObject* root = W::Panel(RecordNotice::kClassName, nullptr);
    auto* notice = root->AddComponent<RecordNotice>();
    // A strip above the lobby's tabs and the battle's buttons; it takes no touch.
    GameObject* banner = W::Panel("g_NotSaving", root, {0.0f, -505.0f});
    // At 46 high around y -505 the strip spans -528 to -482, just clear of the lobby's tabs, whose
    // top edge is at -540.
    W::AddSprite(banner, "notice_bg", 720, 46, "UI")->depth = kNoticeDepth;
    notice->g_NotSaving = banner;
    // The text goes in as a function, so the wording is looked up when that is called and not
    // fixed here.
    notice->lbl_NotSaving =
        W::Localised(W::Sized(W::Text("Label_Msg", banner, {0.0f, 0.0f}), 26.0f, 690.0f),
                     [] { return Cs_Localization_UITEXT::GetGameText(RecordNotice::kNotSavingText); });
    banner->SetActive(false);
    // Across the middle until pressed.
    GameObject* keptAside = W::Button("g_KeptAside", root, {0.0f, 0.0f}, 700, 200, kNoticeDepth,
                                      [notice] { notice->g_KeptAside->SetActive(false); });
    W::AddSprite(keptAside, "notice_bg", 700, 200, "UI")->depth = kNoticeDepth;
    // The press handler reads this field at the moment of the press, so it must be set before the
    // button can be shown.
    notice->g_KeptAside = keptAside;
    notice->lbl_KeptAside = W::Localised(
        W::Sized(W::Text("Label_Msg", keptAside, {0.0f, 0.0f}), 26.0f, 670.0f), RecordNotice::KeptAsideText);
    keptAside->SetActive(false);
    return root;
}

}  // namespace

GameWideObjectSet BuildGameWideObjects() {
    // Inside a scene's build the scene wakes them; on their own they wake here, fully wired.
    bool onItsOwn = !Engine::Building();
    GameObject* music = nullptr;
    GameObject* effects = nullptr;
    GameObject* notice = nullptr;
    {
        // Whether a build was already running has to be read before this scope opens, because the
        // scope itself counts as one.
        Engine::BuildScope building;
        music = BuildMusicPlayer();
        effects = BuildSoundEffects();
        notice = BuildRecordNotice();
    }
    // Waking waits until the scope has closed and all three objects are complete. Within a scene's
    // build this is skipped, or they would be woken here ahead of the scene.
    if (onItsOwn) {
        Engine::Awaken(music);
        Engine::Awaken(effects);
        Engine::Awaken(notice);
    }
    // The notice is built and woken like the others but is not handed back to the caller.
    return {music, effects};
}

}  // namespace qm
