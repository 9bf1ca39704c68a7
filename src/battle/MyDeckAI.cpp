/*
 * Runs a board unit's attacks. Update advances a clock, and once an interval has passed it starts
 * FireBullet, which keeps or picks a target, starts the turn, waits through the wind-up in
 * targetCheck and then sends out a skill or a normal shot. Normal shots fill the mana that a skill
 * empties. The target can die or be dropped during the wait, so it is tested again before the
 * shot. Shots are drawn from GameManager's pools and carry both the target and the unit.
 */
#include "battle/MyDeckAI.h"

#include <vector>

#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyInfo.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/UnitTurning.h"
#include "effects/ObjectPool.h"
#include "platform/Animator.h"
#include "platform/CacheCheck.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "progression/UIRuneManager.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

// Stands for the side of a null unit, so GetDeckUser can answer without its caller checking first.
constexpr auto kNoOwner = static_cast<MyDeckAI::DECK_USER>(-1);
constexpr float kTurnRate = 15.0f;
constexpr float kManaPerShot = 10.0f;
const Vector3 kUp{0.0f, 1.0f, 0.0f};

// An enemy without an EnemyInfo counts as dead, so it is never fired at.
float HealthOf(const EnemyAI* enemy) {
    return enemy->_enemyInfo != nullptr ? enemy->_enemyInfo->fCurrentHP : 0.0f;
}

float DistanceTo(const MyDeckAI& unit, const EnemyAI* enemy) {
    return Math::Distance(unit.transform().position(), enemy->transform().position());
}

// Takes the member rather than the pool itself, so the battle is looked up at the moment of the
// shot; with no battle the result is null and Shoot does nothing.
ObjectPool* Pool(ObjectPool* GameManager::*field) {
    GameManager* game = GameManager::_incetance;
    return game != nullptr ? game->*field : nullptr;
}

void Shoot(ObjectPool* GameManager::*field, Vector3 from, EnemyAI* target, MyDeckAI* unit) {
    if (ObjectPool* pool = Pool(field)) pool->ObjectMake_Bullet(from, true, target, unit);
}

}  // namespace

// _deckInfo and _deckUser must be set before this runs: without _deckInfo the attack interval is
// looked up for index 0.
void MyDeckAI::Start() {
    _enemyManager = EnemyManager::_incetance;
    fAttackSpeed = DeckManager::GetDeckATS(GetDeckIndex(this), _deckUser);
    if (_deckUser != AI) return;
    if (auto* touchArea = gameObject->GetComponent<Collider>()) touchArea->enabled = false;
}

MyDeckAI::~MyDeckAI() {
    // The target's hold goes before the turns', as the member went before the routines did.
    SetEnemyTarget(nullptr);
    UnitTurning::Forget(this);
}

void MyDeckAI::OnDisable() {
    SetEnemyTarget(nullptr);
    // Hiding or destroying a unit stops its routines, which were its turns; one switched off alone
    // keeps them.
    if (!gameObject->activeInHierarchy() || gameObject->destroyed()) UnitTurning::Forget(this);
}

void MyDeckAI::Update() {
    updateAttack();
}

void MyDeckAI::updateAttack() {
    bool held = _deckInfo != nullptr && _deckInfo->bSelect;
    // The clock stands still while the unit is selected or the battle is not running, so no attack
    // time builds up meanwhile.
    if (held || !GameManager::m_bGamePlay) return;
    fCurrentTime += Time::deltaTime;
    if (fCurrentTime - fLastTime >= fAttackSpeed) {
        // Marked before the attack runs: an attack that finds its target dead sets the clock up to
        // try again on the next frame, which marking afterwards would undo.
        fLastTime = fCurrentTime;
        StartCoroutine(FireBullet());
    }
}

// The pointer and the hold must change together. The hold keeps a killed enemy from being freed,
// which is what lets FireBullet still read the health of a target that died; setting enemyTarget
// directly would lose that.
void MyDeckAI::SetEnemyTarget(EnemyAI* enemy) {
    enemyTarget = enemy;
    targetHold_.Set(enemy);
}

// Chooses by straight distance from the unit, not by progress along the lane, and ignores reach,
// which FireBullet tests. In the co-operative mode units of both sides choose from all enemies; in
// a duel each side sees only its own lane.
EnemyAI* MyDeckAI::GetEnemyTarget() const {
    if (_enemyManager == nullptr) return nullptr;
    const std::vector<EnemyAI*>* list = nullptr;
    if (_enemyManager->_gameMode == EnemyManager::TEAM) {
        list = &_enemyManager->lst_EnemyAI;
    } else if (_deckUser == ME) {
        list = &_enemyManager->lst_EnemyAI_ME;
    } else if (_deckUser == AI) {
        list = &_enemyManager->lst_EnemyAI_AI;
    }
    if (list == nullptr || list->empty()) return nullptr;

    // The first enemy stands even at no health; a later one must be alive and strictly nearer, so
    // on equal distances the earlier-made enemy wins.
    EnemyAI* best = list->front();
    float bestDistance = DistanceTo(*this, best);
    for (size_t i = 1; i < list->size(); ++i) {
        EnemyAI* enemy = (*list)[i];
        float distance = DistanceTo(*this, enemy);
        if (HealthOf(enemy) > 0.0f && distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

// The target is kept from one attack to the next; a new one is sought only after it has been
// dropped.
Routine MyDeckAI::FireBullet() {
    lookFlag = true;
    if (enemyTarget == nullptr) SetEnemyTarget(GetEnemyTarget());
    if (enemyTarget == nullptr) {
        lookFlag = false;
        co_return;
    }
    if (HealthOf(enemyTarget) <= 0.0f) {
        // Killed by someone else: look again on the very next frame, not a whole interval later.
        fCurrentTime = fAttackSpeed;
        fLastTime = 0.0f;
        SetEnemyTarget(nullptr);
        lookFlag = false;
        co_return;
    }
    // Unlike the dead target above, one out of reach leaves the clock alone, so the next search
    // comes a whole interval later.
    if (DistanceTo(*this, enemyTarget) >= kAttackReach) {
        SetEnemyTarget(nullptr);
        lookFlag = false;
        co_return;
    }

    bool archer = _deckType == ARCHER;
    UnitTurning::Start(this, enemyTarget);
    if (_animPlayer != nullptr)
        _animPlayer->Play(archer ? "Longbow Shoot Attack 01" : "Projectile Right Attack 01");
    // Each pass takes at least 0.1 s plus a frame, so an archer winds up for a little over 0.6 s
    // and a wizard for a little over 0.4 s.
    co_await StartCoroutine(targetCheck(archer ? 6 : 4));

    // Lost during the wind-up; the turn goes on until a later attack ends.
    if (enemyTarget == nullptr || HealthOf(enemyTarget) <= 0.0f) co_return;

    if (Random::Range(0, 3) != 0) {
        Sound_EffectManager::Play(archer ? &Sound_EffectManager::_ArcherAttack
                                         : &Sound_EffectManager::_WizardAttack);
    }
    // Mana is tested before this attack adds any, so the shot that fills it is still a normal one.
    // With _LastMP at 30 and an empty start, three normal shots are followed by a skill on the
    // fourth attack.
    if (bSkillPossibleState()) {
        FireSkill(enemyTarget);
    } else {
        IncreaseMP();
        FireNormalShot(enemyTarget);
    }
    lookFlag = false;
}

// Lost here means only that the target was dropped. One that died but is still held lets the
// wind-up run to its end, and FireBullet then checks its health. The loss is noted before the
// frame's wait, so the routine ends one frame after the idle animation starts.
Routine MyDeckAI::targetCheck(int _loopCount) {
    for (int i = 0; i < _loopCount; ++i) {
        co_await WaitForSeconds{0.1f};
        bool lost = enemyTarget == nullptr;
        if (lost && _animPlayer != nullptr) _animPlayer->Play("Idle");
        co_await NextFrame{};
        if (lost) co_return;
    }
}

// _enemy must not be null. The weight is a share of the turn still left: at 60 frames a second it
// is 15 / 60, a quarter per frame, so the turn slows as it nears its aim.
void MyDeckAI::TurnToward(const EnemyAI* _enemy) {
    Vector3 line = _enemy->transform().position() - transform().position();
    transform().SetRotation(TurnStep(line, transform().rotation(), Time::deltaTime * kTurnRate));
}

// Remembers the last step in two layers. The aim depends only on line, so a standing target costs
// no new LookRotation; the blended result also depends on from and weight. A new line must clear
// turned, or a result blended toward the old aim would be returned. Inputs are compared bit for
// bit, so a remembered result equals a freshly computed one.
Quaternion MyDeckAI::TurnStep(Vector3 line, Quaternion from, float weight) {
    TurnMemo& memo = turnMemo_;
    if (!memo.aimed || !Math::SameBits(line, memo.line)) {
        memo.aimed = true;
        memo.line = line;
        memo.toward = Math::LookRotation(line);
        memo.turned = false;
    }
    if (!memo.turned || !Math::SameBits(from, memo.from) || !Math::SameBits(weight, memo.weight)) {
        memo.turned = true;
        memo.from = from;
        memo.weight = weight;
        memo.result = Math::Lerp(from, memo.toward, weight);
    }
    if constexpr (kCheckCaches)
        CheckCache(Math::SameBits(memo.result, Math::Lerp(from, Math::LookRotation(line), weight)),
                   "a unit's turning memo");
    return memo.result;
}

// A unit without _deckInfo never uses a skill and keeps to normal shots.
bool MyDeckAI::bSkillPossibleState() const {
    return _deckInfo != nullptr && _deckInfo->_CurrentMP >= _deckInfo->_LastMP;
}

void MyDeckAI::IncreaseMP() {
    // The limit is tested before adding, so one that is not a multiple of 10 is passed: 25 is
    // reached as 10, 20, 30.
    if (_deckInfo == nullptr || _deckInfo->_CurrentMP >= _deckInfo->_LastMP) return;
    _deckInfo->_CurrentMP += kManaPerShot;
    ShowMana();
}

void MyDeckAI::ShowMana() {
    if (sprite_MP == nullptr || _deckInfo == nullptr) return;
    // A limit of 0 shows an empty bar instead of dividing by zero.
    sprite_MP->SetFillAmount(_deckInfo->_LastMP > 0.0f ? _deckInfo->_CurrentMP / _deckInfo->_LastMP : 0.0f);
}

// The offset follows the unit's present rotation, so a unit still turning shoots from where it
// faces now, not from the line to its target.
Vector3 MyDeckAI::ArcherShotPoint() const {
    return transform().position() + kUp * 1.0f + transform().forward() * 0.6f;
}

Vector3 MyDeckAI::WizardShotPoint() const {
    // Turning the x axis by the rotation gives the unit's own right.
    Vector3 right = transform().rotation() * Vector3{1.0f, 0.0f, 0.0f};
    return transform().position() + kUp * 0.73f + transform().forward() * 0.8f + right * 0.2f;
}

// Archers of every type share the plain arrow, while a wizard's ball follows its deck type. A
// wizard of a type other than 6 to 9 sends nothing, though FireBullet has already added the mana.
void MyDeckAI::FireNormalShot(EnemyAI* target) {
    if (_deckType == ARCHER) {
        Shoot(&GameManager::_poolBullet_Arrow, ArcherShotPoint(), target, this);
        return;
    }
    switch (DeckManager::GetDeckType(GetDeckIndex(this))) {
        case 6:
            Shoot(&GameManager::_poolBullet_MagicBall_Ice, WizardShotPoint(), target, this);
            break;
        case 7:
            Shoot(&GameManager::_poolBullet_MagicBall_Poision, WizardShotPoint(), target, this);
            break;
        case 8:
            Shoot(&GameManager::_poolBullet_MagicBall_Fire, WizardShotPoint(), target, this);
            break;
        case 9:
            Shoot(&GameManager::_poolBullet_MagicBall_Light, WizardShotPoint(), target, this);
            break;
        default:
            break;
    }
}

void MyDeckAI::FireSkill(EnemyAI* _targetEnemyAI) {
    if (_targetEnemyAI != nullptr) {
        switch (DeckManager::GetDeckType(GetDeckIndex(this))) {
            case 1:
                Shoot(&GameManager::_poolBullet_ArcherIce01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            case 2:
                Shoot(&GameManager::_poolBullet_ArcherPoison01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            case 3:
                Shoot(&GameManager::_poolBullet_ArcherFire01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            case 4:
                Shoot(&GameManager::_poolBullet_ArcherLight01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            case 6:
                // The ice wizard's skill is an area right where the target stands.
                if (ObjectPool* pool = Pool(&GameManager::_poolBullet_WizardIce01)) {
                    pool->ObjectMake(_targetEnemyAI->transform().position(), true, this);
                }
                Sound_EffectManager::Play(&Sound_EffectManager::_skill_Wizard_IceHit);
                break;
            case 7:
                Shoot(&GameManager::_poolBullet_WizardPoison01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            case 8:
                Shoot(&GameManager::_poolBullet_WizardFire01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            case 9:
                Shoot(&GameManager::_poolBullet_WizardLight01, ArcherShotPoint(), _targetEnemyAI, this);
                break;
            default:
                break;
        }
    }
    // Spent even when no case matched or there was no target; otherwise bSkillPossibleState would
    // stay true and the unit would never return to normal shots.
    if (_deckInfo != nullptr) _deckInfo->_CurrentMP = 0.0f;
    if (sprite_MP != nullptr) sprite_MP->SetFillAmount(0.0f);
}

int MyDeckAI::GetDeckIndex(const MyDeckAI* _myDeckAI) {
    return _myDeckAI != nullptr && _myDeckAI->_deckInfo != nullptr ? _myDeckAI->_deckInfo->DeckIndex : 0;
}

MyDeckAI::DECK_USER MyDeckAI::GetDeckUser(const MyDeckAI* _myDeckAI) {
    return _myDeckAI != nullptr ? _myDeckAI->_deckUser : kNoOwner;
}

// Rolls anew at every call, so two calls for the same hit can differ; take the value once and keep
// it.
int MyDeckAI::GetHitBase(const MyDeckAI* _myDeckAI) {
    return DeckManager::GetDeckDamage(_myDeckAI, GetDeckIndex(_myDeckAI)) + Random::Range(0, 3);
}

float MyDeckAI::GetRuneOption(int _optionIndex) const {
    // The index goes straight into the rune arrays, so it is checked first: 0 to 98 are read,
    // while -1 or 99 gives no bonus.
    if (_optionIndex < 0 || _optionIndex >= 99) return 0.0f;
    if (_deckUser == ME) return UIRuneManager::m_fRuneOptionValue[_optionIndex];
    if (_deckUser == AI) return UIRuneManager::m_fRuneOptionValue_AI[_optionIndex];
    return 0.0f;
}

}  // namespace qm
