#include "effects/Arrow_Auto.h"

#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyInfo.h"
#include "battle/MyDeckAI.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "services/Utility.h"

namespace qm {

namespace {

constexpr float kHitDistance = 0.35f;
constexpr float kIceFactor = 2.1f;
constexpr float kPoisonFactor = 1.86f;

}  // namespace

void Arrow_Auto::Update() {
    // The step itself, not a one-step routine: nothing follows the routine's wait, so starting
    // one every frame would only cost the scheduler a record.
    FlyStep();
}

void Arrow_Auto::OnEnable() {
    targetHold_.Set(EnemyAiTarget);
}

void Arrow_Auto::OnDisable() {
    targetHold_.Set(nullptr);
}

void Arrow_Auto::Move() {
    StartCoroutine(_move());
}

Routine Arrow_Auto::_move() {
    FlyStep();
    co_await NextFrame{};
}

void Arrow_Auto::FlyStep() {
    if (EnemyAiTarget == nullptr) return;
    f_destroyDis = kHitDistance;
    Transform& moving = trs_arrow != nullptr ? *trs_arrow : transform();
    Vector3 from = moving.position();
    Vector3 target = EnemyAiTarget->transform().position();
    // Measured on the ground, so a shot high above its target still hits.
    f_boss_distance = Math::Distance({from.x, 1.0f, from.z}, {target.x, 1.0f, target.z});

    bool flies = true;
    bool high = false;
    switch (_missileType) {
        case ARROW:
            iDamageType = 0;
            high = true;
            break;
        case FIREBALL:
            iDamageType = 0;
            break;
        case ARCHER_ICE01:
            iDamageType = 11;
            break;
        case ARCHER_POISON01:
            iDamageType = 12;
            high = true;
            break;
        case ARCHER_FIRE01:
            iDamageType = 13;
            break;
        case ARCHER_LIGHT01:
            iDamageType = 14;
            break;
        case WIZARD_POISON01:
            iDamageType = 17;
            break;
        case WIZARD_FIRE01:
            iDamageType = 18;
            break;
        case WIZARD_LIGHT01:
            iDamageType = 19;
            break;
        case NONE:
        case WIZARD_ICE01:
        default:
            flies = false;
            break;
    }

    if (flies && f_boss_distance > 0.0f) {
        // A high shot aims above its target by the ground distance left, so it arcs down as it closes in.
        Vector3 aim = target;
        if (high) aim.y += f_boss_distance;
        moving.SetRotation(Math::LookRotation(aim - from));
        moving.SetPosition(from + moving.forward() * (fArrowSpeed * Time::deltaTime));
    }
    if (f_boss_distance <= f_destroyDis) Hit();
}

void Arrow_Auto::Hit() {
    int amount = GetShotDamage(MyDeckAI::GetHitBase(_myDeckAI), iDamageType);
    // Only a normal shot can be critical.
    bool critical =
        iDamageType == 0 && Utility::bProbability(static_cast<int>(DeckManager::GetDeckCriProb(
                                MyDeckAI::GetDeckIndex(_myDeckAI), MyDeckAI::GetDeckUser(_myDeckAI))));
    if (EnemyAiTarget->_enemyInfo != nullptr) {
        EnemyAiTarget->_enemyInfo->SetDamage(amount, critical ? 1 : 0, nullptr, iDamageType, _myDeckAI);
    }
    gameObject->SetActive(false);
}

int Arrow_Auto::GetShotDamage(int _base, int _damageType) {
    switch (_damageType) {
        case 0:
            return _base;
        case 11:
            return static_cast<int>(static_cast<float>(_base) * kIceFactor);
        case 12:
            return static_cast<int>(static_cast<float>(_base) * kPoisonFactor);
        // The other skill shots hurt through what the enemy makes of their damage type.
        default:
            return 0;
    }
}

}  // namespace qm
