/*
 * Fills the game's pool pointers with ready-made objects, so that a battle can reuse shots,
 * effects and texts instead of building them as they are needed. The small factory functions
 * return templates, callables that build one complete object per run. A table pairs a template
 * with the GameManager field its pool goes to, a copy count and whether it affects play. Build
 * walks that table once, and MakePool turns a row into a pool object holding its inactive copies
 * as children. The fields are set only by that loop, so it has to run before anything draws from
 * them.
 */
#include "scenes/BattlePools.h"

#include <string>

#include "battle/GameManager.h"
#include "effects/Arrow_Auto.h"
#include "effects/AutoHide.h"
#include "effects/BulletChain.h"
#include "effects/ObjectPool.h"
#include "effects/SkillCollider.h"
#include "effects/SkillHitInfo.h"
#include "effects/pool_child.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"

namespace qm::BattlePools {

namespace {

// The shared start of shots, effects, chains and skill areas: a bare object with a model, to which
// the caller adds the behaviour. The floating texts don't use it, having a label instead of a
// model.
GameObject* Model(const std::string& name, const std::string& model) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<MeshRenderer>()->model = model;
    return object;
}

// Something that only appears at a place for a moment: hit, death and merge effects.
Template Effect(std::string name, std::string model, float shownSeconds) {
    // Captured by value because the template runs after this function has returned, when
    // references to its parameters would dangle. The same holds for Shot and SkillArea.
    return [=] {
        GameObject* object = Model(name, model);
        object->AddComponent<AutoHide>()->fDelay = shownSeconds;
        return object;
    };
}

// A homing shot; it hides itself when it hits.
Template Shot(std::string name, std::string model, Arrow_Auto::MissileType type, float speed) {
    return [=] {
        GameObject* object = Model(name, model);
        auto* shot = object->AddComponent<Arrow_Auto>();
        shot->_missileType = type;
        shot->fArrowSpeed = speed;
        // Points at the transform of the very object being built, so it has to be set inside the
        // lambda, once per copy. It stays valid as long as that object does, since the component
        // lives on it.
        shot->trs_arrow = &object->transform;
        return object;
    };
}

// The lightning chain has a single kind, so its names are written in place and the lambda captures
// nothing. Like a shot it is given its own transform to move, but it gets no type or speed.
Template Chain() {
    return [] {
        GameObject* object = Model("ArcherLightChain01", "fx_ArcherLightChain01");
        object->AddComponent<BulletChain>()->trs_arrow = &object->transform;
        return object;
    };
}

// A skill area with its trigger part as a child; shown for a while, then gone.
Template SkillArea(std::string name, std::string model, int damageType, float radius, float shownSeconds) {
    return [=] {
        GameObject* object = Model(name, model);
        auto* area = object->AddComponent<SkillHitInfo>();
        // The timer sits on the root, not on the trigger child, so model and trigger leave
        // together when the time is up.
        object->AddComponent<AutoHide>()->fDelay = shownSeconds;
        GameObject* trigger = GameObject::Create("SkillCollider", object);
        auto* volume = trigger->AddComponent<SphereCollider>();
        volume->SetTrigger(true);
        // Has to stay the same word as the tag that EnemyTemplates puts on an enemy's root, or the
        // area would meet no enemy.
        volume->SetTriggerTag("Enemy");  // nothing else hears a skill area
        volume->radius = radius;
        // The root's component keeps a pointer to the child's, so code holding a pooled copy
        // reaches the trigger without searching the children. The damage type is passed on
        // unchanged; each of the five skill areas in the table below has its own.
        area->_skillCollider = trigger->AddComponent<SkillCollider>();
        area->_skillCollider->iSkillDamageType = damageType;
        return object;
    };
}

// A floating text: rises by its position tween and hides itself when that ends.
pool_child* FloatingText(GameObject* object, float scaleSeconds) {
    // Adds the parts both kinds of text share and wires them to the pool_child, which is returned
    // so that the caller can set the timings. The position and alpha durations are not set here:
    // each caller has to give them, matched to each other.
    auto* child = object->AddComponent<pool_child>();
    child->lbl_Text = object->AddComponent<Label>();
    child->_tweenPosition = object->AddComponent<TweenPosition>();
    child->_tweenPosition->worldSpace = true;
    // Only the position tween ends the text's life. Its duration is therefore the time the text is
    // shown, and a fade that ran longer would be cut off.
    child->_tweenPosition->onFinished.push_back([child] { child->SetHide(); });
    child->_tweenScale = object->AddComponent<TweenScale>();
    child->_tweenScale->duration = scaleSeconds;
    child->_tweenAlpha = object->AddComponent<TweenAlpha>();
    child->_tweenAlpha->from = 1.0f;
    child->_tweenAlpha->to = 0.0f;
    return child;
}

Template DamageText() {
    return [] {
        GameObject* object = GameObject::Create("DamageText");
        pool_child* child = FloatingText(object, 0.3f);
        child->_tweenPosition->duration = 1.8f;
        // The fade waits 1.2 s and takes 0.6 s, ending at 1.8 s, just as the rise ends and hides
        // the text. Change one of the three numbers and the others must follow.
        child->_tweenAlpha->delay = 1.2f;
        child->_tweenAlpha->duration = 0.6f;
        return object;
    };
}

Template GoldText() {
    return [] {
        GameObject* object = GameObject::Create("ImageText");
        pool_child* child = FloatingText(object, 0.2f);
        child->lbl_Text->color = Color{1.0f, 0.85f, 0.2f, 1.0f};
        // The gold text shrinks by a fifth, from 0.05 to 0.04, over the 0.2 s passed to
        // FloatingText.
        child->_tweenScale->from = Vector3{0.05f};
        child->_tweenScale->to = Vector3{0.04f};
        child->_tweenPosition->duration = 1.3f;
        // Again the fade ends with the rise: 0.9 s of waiting and 0.4 s of fading make the 1.3 s
        // above.
        child->_tweenAlpha->delay = 0.9f;
        child->_tweenAlpha->duration = 0.4f;
        // The coin is a child of the text, so it travels and scales with it; its offset to the
        // left is in the text's own scale.
        GameObject* coin = GameObject::Create("Coin", object);
        coin->transform.localPosition = {-1.2f, 0.0f, 0.0f};
        child->sprite_Image = coin->AddComponent<Sprite>();
        child->sprite_Image->atlas = "Battle";
        child->sprite_Image->spriteName = "icon_gold";
        child->sprite_Image->SetDimensions(40, 40);
        return object;
    };
}

// Whether what a pool hands out changes the battle, or only what a viewer sees.
enum class Seen { Plays, OnlyShown };

// One row of the table in Build: what to copy, how often, and where the finished pool is stored.
struct PoolEntry {
    // A pointer to a member, not to a pool: it names which field of GameManager to fill and needs
    // a game object to be applied to.
    ObjectPool* GameManager::*field;
    const char* name;
    Template copy;
    int size;
    Seen seen;
};

// Makes one pool under the root and fills it up front. The list keeps the order of creation, and a
// size of 0 would give a pool with an empty list.
ObjectPool* MakePool(GameObject* root, const PoolEntry& entry) {
    GameObject* object = GameObject::Create(entry.name, root);
    auto* pool = object->AddComponent<ObjectPool>();
    pool->cosmetic = entry.seen == Seen::OnlyShown;
    for (int i = 0; i < entry.size; ++i) {
        GameObject* copy = GameObject::Instantiate(entry.copy, object, Vector3{0.0f});
        // Switched off before it enters the list, so a new pool holds only idle copies and none
        // shows or acts at the origin.
        copy->SetActive(false);
        pool->g_Object.push_back(copy);
    }
    return pool;
}

}  // namespace

GameObject* Build(GameManager& game) {
    using M = Arrow_Auto::MissileType;
    // Shots, skill areas and the chain are marked Plays, plain effects and floating texts
    // OnlyShown. Go by the template, not the name: ArcherFireHit01 is a skill area and so plays,
    // while ArcherIceHit01 is only an effect. The four magic balls share one missile type and
    // speed and differ just in name and model. A new pool needs a row here and a field in
    // GameManager.
    const PoolEntry pools[] = {
        {&GameManager::_poolBullet_Arrow, "pool_Arrow", Shot("Arrow", "arrow01", M::ARROW, 14.0f), 40,
         Seen::Plays},
        {&GameManager::_poolBullet_ArcherIce01, "pool_ArcherIce01",
         Shot("ArcherIce01", "fx_ArcherIce01", M::ARCHER_ICE01, 14.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_ArcherPoison01, "pool_ArcherPoison01",
         Shot("ArcherPoison01", "fx_ArcherPoison01", M::ARCHER_POISON01, 14.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_ArcherFire01, "pool_ArcherFire01",
         Shot("ArcherFire01", "fx_ArcherFire01", M::ARCHER_FIRE01, 14.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_ArcherLight01, "pool_ArcherLight01",
         Shot("ArcherLight01", "fx_ArcherLight01", M::ARCHER_LIGHT01, 16.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_ArcherIceHit01, "pool_ArcherIceHit01",
         Effect("ArcherIceHit01", "fx_ArcherIceHit01", 0.8f), 20, Seen::OnlyShown},
        {&GameManager::_poolBullet_ArcherPoisonHit01, "pool_ArcherPoisonHit01",
         Effect("ArcherPoisonHit01", "fx_ArcherPoisonHit01", 0.8f), 20, Seen::OnlyShown},
        {&GameManager::_poolBullet_ArcherFireHit01, "pool_ArcherFireHit01",
         SkillArea("ArcherFireHit01", "fx_ArcherFireHit01", -13, 1.2f, 1.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_ArcherLightHit01, "pool_ArcherLightHit01",
         Effect("ArcherLightHit01", "fx_ArcherLightHit01", 0.5f), 30, Seen::OnlyShown},
        {&GameManager::_poolBullet_ArcherLightChain01, "pool_ArcherLightChain01", Chain(), 20, Seen::Plays},
        {&GameManager::_poolBullet_MagicBall_Ice, "pool_MagicBall_Ice",
         Shot("MagicBall_Ice", "fx_MagicBall_Ice", M::FIREBALL, 10.0f), 30, Seen::Plays},
        {&GameManager::_poolBullet_MagicBall_Poision, "pool_MagicBall_Poision",
         Shot("MagicBall_Poision", "fx_MagicBall_Poision", M::FIREBALL, 10.0f), 30, Seen::Plays},
        {&GameManager::_poolBullet_MagicBall_Fire, "pool_MagicBall_Fire",
         Shot("MagicBall_Fire", "fx_MagicBall_Fire", M::FIREBALL, 10.0f), 30, Seen::Plays},
        {&GameManager::_poolBullet_MagicBall_Light, "pool_MagicBall_Light",
         Shot("MagicBall_Light", "fx_MagicBall_Light", M::FIREBALL, 10.0f), 30, Seen::Plays},
        {&GameManager::_poolBullet_WizardIce01, "pool_WizardIce01",
         SkillArea("WizardIce01", "fx_WizardIce01", -16, 1.5f, 1.2f), 20, Seen::Plays},
        {&GameManager::_poolBullet_WizardPoison01, "pool_WizardPoison01",
         Shot("WizardPoison01", "fx_WizardPoison01", M::WIZARD_POISON01, 10.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_WizardFire01, "pool_WizardFire01",
         Shot("WizardFire01", "fx_WizardFire01", M::WIZARD_FIRE01, 10.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_WizardLight01, "pool_WizardLight01",
         Shot("WizardLight01", "fx_WizardLight01", M::WIZARD_LIGHT01, 12.0f), 20, Seen::Plays},
        {&GameManager::_poolBullet_WizardPoisonHit01, "pool_WizardPoisonHit01",
         SkillArea("WizardPoisonHit01", "fx_WizardPoisonHit01", -17, 1.3f, 1.2f), 20, Seen::Plays},
        {&GameManager::_poolBullet_WizardFireHit01, "pool_WizardFireHit01",
         SkillArea("WizardFireHit01", "fx_WizardFireHit01", -18, 1.3f, 1.2f), 20, Seen::Plays},
        {&GameManager::_poolBullet_WizardLightHit01, "pool_WizardLightHit01",
         SkillArea("WizardLightHit01", "fx_WizardLightHit01", -19, 1.3f, 1.2f), 20, Seen::Plays},
        {&GameManager::_poolBullet_ArrowHit, "pool_ArrowHit", Effect("ArrowHit", "fx_ArrowHit", 0.4f), 40,
         Seen::OnlyShown},
        {&GameManager::_poolDeadEffect_ME, "pool_DeadEffect_ME",
         Effect("DeadEffect_ME", "fx_DeadEffect_ME", 0.8f), 20, Seen::OnlyShown},
        {&GameManager::_poolDeadEffect_AI, "pool_DeadEffect_AI",
         Effect("DeadEffect_AI", "fx_DeadEffect_AI", 0.8f), 20, Seen::OnlyShown},
        {&GameManager::_poolMergeEffect01, "pool_MergeEffect01",
         Effect("MergeEffect01", "fx_MergeEffect01", 1.0f), 10, Seen::OnlyShown},
        {&GameManager::_poolMergeEffect02, "pool_MergeEffect02",
         Effect("MergeEffect02", "fx_MergeEffect02", 1.0f), 10, Seen::OnlyShown},
        {&GameManager::_poolMergeEffect03, "pool_MergeEffect03",
         Effect("MergeEffect03", "fx_MergeEffect03", 1.0f), 10, Seen::OnlyShown},
        {&GameManager::_poolImageText, "pool_ImageText", GoldText(), 30, Seen::OnlyShown},
        {&GameManager::_poolDamageText, "pool_DamageText", DamageText(), 60, Seen::OnlyShown},
    };

    GameObject* root = GameObject::Create("Pools");
    // The first row, for example, makes "pool_Arrow" with 40 arrows and stores it in
    // game._poolBullet_Arrow.
    for (const PoolEntry& entry : pools) game.*entry.field = MakePool(root, entry);
    return root;
}

}  // namespace qm::BattlePools
