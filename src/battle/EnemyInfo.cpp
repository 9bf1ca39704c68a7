/*
 * Takes an enemy from full health through hits and status effects to its death. SetDamage works
 * out the loss, calls SetDie at zero health, then makes the hit's effect and may start a freeze,
 * slow, stun or poison; poison runs as a routine that feeds its ticks back into SetDamage. The
 * speed effects share the enemy's moveSpeed, which they lower and later put back to MOVESPEED.
 * Once e_enemyState is DIE, further hits and status effects return at once. Full health has to be
 * set before the first hit, since the health bar divides by fLastHP.
 */
#include "battle/EnemyInfo.h"

#include <algorithm>
#include <iterator>

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "effects/ObjectPool.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/UIRuneManager.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

// A hit without a unit belongs to neither side: no side's bonuses, nobody is paid.
constexpr auto kNoOwner = static_cast<MyDeckAI::DECK_USER>(-1);

MyDeckAI::DECK_USER OwnerOf(const MyDeckAI* unit) {
    return unit != nullptr ? unit->_deckUser : kNoOwner;
}

// A missing unit, or one without deck info, counts as index 0, so the bonus lookups still run with
// that index.
int DeckIndexOf(const MyDeckAI* unit) {
    return unit != nullptr && unit->_deckInfo != nullptr ? unit->_deckInfo->DeckIndex : 0;
}

// The index has to lie inside the owner's table. Without an owner the result is 0, so a freeze,
// for instance, keeps its plain 3.5 s.
float RuneOption(MyDeckAI::DECK_USER owner, int index) {
    if (owner == MyDeckAI::ME) return UIRuneManager::m_fRuneOptionValue[index];
    if (owner == MyDeckAI::AI) return UIRuneManager::m_fRuneOptionValue_AI[index];
    return 0.0f;
}

void MakeEffect(ObjectPool* pool, Vector3 position) {
    if (pool != nullptr) pool->ObjectMake(position, true);
}

// Effects that carry a skill area hurt for the unit that caused them.
void MakeEffect(ObjectPool* pool, Vector3 position, MyDeckAI* unit) {
    if (pool != nullptr) pool->ObjectMake(position, true, unit);
}

void Show(GameObject* effect, bool shown) {
    if (effect != nullptr) effect->SetActive(shown);
}

// Damage types that only make their effect here; the area the effect carries does the damage.
bool DealsNoDamage(int type) {
    return type == 13 || type == 16 || type == 17 || type == 18 || type == 19;
}

// Marks damage from a running poison: it takes neither the skill nor the boss bonus, and its empty
// case in SetDamage keeps ticks from making a hit effect or starting another status.
constexpr int kPoisonTick = -10;

}  // namespace

// A boss given 100 starts at 300. fLastHP takes the tripled value too, so the bar starts full.
void EnemyInfo::SetStartHP(float hp) {
    fCurrentHP = e_enemyType == BOSS ? hp * 3.0f : hp;
    fLastHP = fCurrentHP;
    healthGiven_ = true;
}

void EnemyInfo::Start() {
    // Without the flag, Start would triple a boss's 300 again to 900 and take an already reduced
    // health as the full one.
    if (!healthGiven_) SetStartHP(fCurrentHP);
}

GameManager* EnemyInfo::Game() const {
    if (_enemyAI == nullptr || _enemyAI->_enemyManager == nullptr) return nullptr;
    return _enemyAI->_enemyManager->_gameManager;
}

int EnemyInfo::EnemyId() const {
    return _enemyAI != nullptr ? _enemyAI->enemyId : 0;
}

void EnemyInfo::Tint(float r, float g, float b) {
    if (_enemyMeshRender != nullptr) _enemyMeshRender->color = Color{r, g, b, 1.0f};
}

void EnemyInfo::SetDamage(int damage, int criState, ObjectPool* /*_poolHitEffect*/, int _damageType,
                          MyDeckAI* _myDeckAI) {
    if (e_enemyState == DIE) return;  // shots still in flight do nothing
    GameManager* game = Game();
    // Picks a pool by member pointer; without a game it yields null, which MakeEffect and the
    // chain case both skip.
    auto pool = [game](ObjectPool* GameManager::*field) { return game != nullptr ? game->*field : nullptr; };
    Vector3 position = transform().position();

    if (DealsNoDamage(_damageType)) {
        switch (_damageType) {
            case 13:
                MakeEffect(pool(&GameManager::_poolBullet_ArcherFireHit01), position, _myDeckAI);
                Sound_EffectManager::Play(&Sound_EffectManager::_skill_Archer_FireHit);
                break;
            case 17:
                MakeEffect(pool(&GameManager::_poolBullet_WizardPoisonHit01), position, _myDeckAI);
                Sound_EffectManager::Play(&Sound_EffectManager::_skill_Wizard_PoisonHit);
                break;
            case 18:
                MakeEffect(pool(&GameManager::_poolBullet_WizardFireHit01), position, _myDeckAI);
                Sound_EffectManager::Play(&Sound_EffectManager::_skill_Wizard_FireHit);
                break;
            case 19:
                MakeEffect(pool(&GameManager::_poolBullet_WizardLightHit01), position, _myDeckAI);
                Sound_EffectManager::Play(&Sound_EffectManager::_skill_Wizard_LightHit);
                break;
            // Only type 16 gets here; it makes the plain arrow effect, without passing the unit
            // on.
            default:
                MakeEffect(pool(&GameManager::_poolBullet_ArrowHit), position);
                break;
        }
        return;
    }

    int deckIndex = DeckIndexOf(_myDeckAI);
    MyDeckAI::DECK_USER owner = OwnerOf(_myDeckAI);
    // Each bonus is a percentage of the damage so far, cut to whole points at every step.
    int d = damage;
    // The bonuses compound in this order. With damage 55 and bonuses of 50, 10 and 25 percent, a
    // critical skill hit on a boss goes 55 + 27 = 82, 82 + 8 = 90, 90 + 22 = 112.
    if (criState == 1) d += static_cast<int>(DeckManager::GetDeckCriDamage(deckIndex, owner) * 0.01f * d);
    if (_damageType != kPoisonTick && _damageType != 0) {
        d += static_cast<int>(DeckManager::GetDeckSkillDamage(deckIndex, _myDeckAI) * 0.01f * d);
    }
    if (_damageType != kPoisonTick && e_enemyType == BOSS) {
        d += static_cast<int>(DeckManager::GetDeckBossDamage(deckIndex, owner) * 0.01f * d);
    }
    // Even a hit of zero or negative damage costs one point, so no hit can heal.
    d = std::max(d, 1);

    fCurrentHP = std::max(fCurrentHP - static_cast<float>(d), 0.0f);
    if (sprite_HP != nullptr) sprite_HP->SetFillAmount(fCurrentHP / fLastHP);
    BattleLog::Report(BattleLog::Hit{EnemyId(), static_cast<int>(owner), deckIndex, _damageType, d, criState,
                                     fCurrentHP, _myDeckAI != nullptr ? _myDeckAI->gameObject->id() : 0});
    // Death is settled before the switch below, which still uses this object. That works because
    // Retire leaves the freeing to the end of a frame instead of doing it at once.
    if (fCurrentHP <= 0.0f) SetDie(_myDeckAI);
    if (game != nullptr) game->ShowDamageText(position, d, criState);

    // After a death the effects and sounds still appear; the status effects see DIE and do nothing.
    switch (_damageType) {
        case 11:
            MakeEffect(pool(&GameManager::_poolBullet_ArcherIceHit01), position);
            SetFrozen(3.5f + RuneOption(owner, 15), 100.0f);
            Sound_EffectManager::Play(&Sound_EffectManager::_skill_Archer_IceHit);
            break;
        case 12:
            MakeEffect(pool(&GameManager::_poolBullet_ArcherPoisonHit01), position);
            Sound_EffectManager::Play(&Sound_EffectManager::_skill_Archer_PoisonHit);
            SetPoison(4, _myDeckAI);
            break;
        case 14:
            MakeEffect(pool(&GameManager::_poolBullet_ArcherLightHit01), position);
            // The chain starts here and passes this enemy over.
            if (ObjectPool* chain = pool(&GameManager::_poolBullet_ArcherLightChain01)) {
                chain->ObjectMake_BulletChain(position, true, &transform(), _myDeckAI);
            }
            break;
        // Shows the same effect as type 14 but starts no chain.
        case 144:
            MakeEffect(pool(&GameManager::_poolBullet_ArcherLightHit01), position);
            break;
        // Slows by 45 percent: a speed of 2.0 drops to 1.1 for 6.3 s. Like the other negative
        // types with a status, it makes no pooled effect here.
        case -16:
            SetFrozen(6.3f, 45.0f);
            break;
        case -17:
            SetPoison(5, _myDeckAI);
            break;
        case -19:
            SetStun(2.2f);
            break;
        case kPoisonTick:
            break;
        default:  // 0, -13, -18 and any other type
            MakeEffect(pool(&GameManager::_poolBullet_ArrowHit), position);
            break;
    }
}

// Order matters here. DIE is set first so that nothing called from here can hurt or kill the enemy
// again; the enemy leaves the lists before they are tested for being empty; Retire comes last,
// once nothing below needs the object.
void EnemyInfo::SetDie(MyDeckAI* _myDeckAI) {
    e_enemyState = DIE;
    GameManager* game = Game();
    Vector3 position = transform().position();
    MyDeckAI::DECK_USER owner = OwnerOf(_myDeckAI);

    // The kill pays the side of the unit that made it, whichever lane the enemy walked.
    int gold = 0;
    // Each side has its own gold level, purse and death effect, and only the player's kills show a
    // floating amount. A kill without a unit matches neither branch and reports 0 gold.
    if (owner == MyDeckAI::AI) {
        gold = DeckManager::GetGoldValue(AIDeckManager::AI_iGetGoldLevel, _myDeckAI);
        AIDeckManager::AI_GameGold += gold;
        if (game != nullptr) MakeEffect(game->_poolDeadEffect_AI, position);
    } else if (owner == MyDeckAI::ME) {
        gold = DeckManager::GetGoldValue(DeckManager::m_iGetGoldLevel, _myDeckAI);
        if (CommonInfo::_incetance != nullptr) {
            CommonInfo::_incetance->SetGold(gold);
        } else {
            GameManager::GameGold += gold;
        }
        if (game != nullptr) {
            game->ShowImageText(position, gold);
            MakeEffect(game->_poolDeadEffect_ME, position);
        }
    }
    if (_myDeckAI != nullptr) _myDeckAI->SetEnemyTarget(nullptr);
    BattleLog::Report(BattleLog::Kill{EnemyId(), static_cast<int>(owner), gold});

    EnemyManager* manager = _enemyAI != nullptr ? _enemyAI->_enemyManager : nullptr;
    if (manager != nullptr) manager->RemoveEnemy(_enemyAI);
    gameObject->SetActive(false);  // ends its effect routines
    // The list spans both lanes, so clearing one lane does not bring the next stage while the
    // other still has enemies.
    if (manager != nullptr && manager->lst_EnemyAI.empty()) manager->NextStage_TEAMMODE();
    if (_enemyAI != nullptr) _enemyAI->Retire();
}

// A full freeze shuts out later slows and freezes, but a slow does not: a second one works on the
// speed already lowered, so two of 45 percent take 2.0 to 1.1 and then to 0.605.
void EnemyInfo::SetFrozen(float _sec, float _value) {
    if (e_enemyState == DIE || fFrozenValue >= 100.0f) return;
    fFrozenValue = _value;
    if (_enemyAI != nullptr) {
        // EndFrozen only asks whether this is zero; the speed it restores is MOVESPEED, not this
        // value.
        frozenMoveSpeed = _enemyAI->moveSpeed;
        _enemyAI->moveSpeed = _enemyAI->moveSpeed - _enemyAI->moveSpeed * _value * 0.01f;
    }
    if (_value >= 100.0f) Show(g_FrozenEffect, true);
    Tint(0.0f, 0.23f, 1.0f);
    BattleLog::Report(BattleLog::Status{EnemyId(), _value >= 100.0f ? "freeze" : "slow"});
    StartCoroutine(_frozenRoutine(_sec));
}

// The first routine to end restores the normal speed, even while another slow still runs.
Routine EnemyInfo::_frozenRoutine(float _sec) {
    co_await WaitForSeconds{_sec};
    Tint(1.0f, 1.0f, 1.0f);
    EndFrozen();
}

void EnemyInfo::EndFrozen() {
    Show(g_FrozenEffect, false);
    fFrozenValue = 0.0f;
    // A freeze begun during a stun saw speed 0 and leaves the speed to the stun's end.
    if (frozenMoveSpeed != 0.0f && _enemyAI != nullptr) _enemyAI->moveSpeed = _enemyAI->MOVESPEED;
}

// Speed drops to 0 outright, so a slow landing during the stun takes its percentage of 0 and
// changes nothing until the stun ends.
void EnemyInfo::SetStun(float _sec) {
    if (e_enemyState == DIE) return;
    bStunState = true;
    if (_enemyAI != nullptr) {
        StunMoveSpeed = _enemyAI->moveSpeed;
        _enemyAI->moveSpeed = 0.0f;
    }
    Show(g_StunEffect, true);
    BattleLog::Report(BattleLog::Status{EnemyId(), "stun"});
    StartCoroutine(_stunRoutine(_sec));
}

Routine EnemyInfo::_stunRoutine(float _sec) {
    co_await WaitForSeconds{_sec};
    EndStun();
}

void EnemyInfo::EndStun() {
    Show(g_StunEffect, false);
    bStunState = false;
    if (_enemyAI != nullptr) _enemyAI->moveSpeed = _enemyAI->MOVESPEED;
}

// A second poisoning is ignored while one runs, so the first unit's damage and tick count stand
// and ticks never overlap.
void EnemyInfo::SetPoison(int _count, MyDeckAI* _myDeckAI) {
    if (e_enemyState == DIE || bPoisonState) return;
    bPoisonState = true;
    Tint(0.1f, 1.0f, 0.1f);
    BattleLog::Report(BattleLog::Status{EnemyId(), "poison"});
    StartCoroutine(_poisonRoutine(_count, _myDeckAI));
}

// Tick damage is worked out once and stays fixed for the whole poison. The unit is handed to
// SetDamage at every tick, so its pointer must stay valid until the last one.
Routine EnemyInfo::_poisonRoutine(int _count, MyDeckAI* _myDeckAI) {
    int deckIndex = DeckIndexOf(_myDeckAI);
    int base = DeckManager::GetDeckDamage(_myDeckAI, deckIndex);
    int tick = 0;
    // With base 90, indices 21 to 24 give 40 and 71 to 74 give 22; any other index gives 0. The
    // rune then adds at least one point: 12 percent of 40 makes 44, no rune makes 41, and an index
    // outside both ranges still ticks for 1.
    if (deckIndex >= 21 && deckIndex <= 24) tick = static_cast<int>(0.45f * base);
    if (deckIndex >= 71 && deckIndex <= 74) tick = static_cast<int>(0.25f * base);
    int extra = static_cast<int>(RuneOption(OwnerOf(_myDeckAI), 25) * 0.01f * tick);
    tick += std::max(extra, 1);

    // Ticks come 1.28 s apart after the first 0.13 s: four of them fall at about 0.13, 1.41, 2.69
    // and 3.97 s, and the poison ends near 5.42 s.
    co_await WaitForSeconds{0.13f};
    for (int i = 0; i < _count; ++i) {
        // A tick that kills ends this routine with the enemy.
        SetDamage(tick, 0, nullptr, kPoisonTick, _myDeckAI);
        co_await WaitForSeconds{1.15f};
        if (i + 1 < _count) co_await WaitForSeconds{0.13f};
    }
    // The flag stays up through this tail, so a new poison can start only after the tint is back
    // to white.
    co_await WaitForSeconds{0.3f};
    Tint(1.0f, 1.0f, 1.0f);
    bPoisonState = false;
}

}  // namespace qm
