#include "effects/BulletChain.h"

#include "platform/MeshRenderer.h"

#include "battle/EnemyInfo.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "effects/ObjectPool.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/ScratchList.h"
#include "platform/Time.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

constexpr float kSearchRadius = 4.0f;
constexpr int kBaseLinks = 3;
constexpr int kChainLengthRune = 45;
constexpr float kHitHeight = 0.7f;
constexpr float kLinkFactor = 1.13f;
constexpr int kLinkDamageType = 144;

Vector3 Ground(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

Transform& BulletChain::Moving() const {
    return trs_arrow != nullptr ? *trs_arrow : transform();
}

int BulletChain::GetChainLimit() const {
    if (_myDeckAI == nullptr) return kBaseLinks;
    return kBaseLinks + static_cast<int>(_myDeckAI->GetRuneOption(kChainLengthRune));
}

void BulletChain::GetNearTargetSave(Transform* _startTarget, std::vector<EnemyInfo*>& found) const {
    found.clear();
    int limit = GetChainLimit();
    ScratchList<Collider*> near;
    Physics::OverlapSphere(Moving().position(), kSearchRadius, *near);
    for (Collider* volume : *near) {
        GameObject* object = volume->gameObject;
        if (object->tag() != "Enemy" || &object->transform == _startTarget) continue;
        auto* enemy = object->GetComponent<EnemyInfo>();
        if (enemy == nullptr) continue;
        found.push_back(enemy);
        if (static_cast<int>(found.size()) == limit) break;
    }
}

int BulletChain::GetLinkDamage(int _base) {
    return static_cast<int>(static_cast<float>(_base) * kLinkFactor);
}

Routine BulletChain::ChainMove(Transform* _startTarget) {
    // A list and a unit of its own: a later hand-out of this object, perhaps for another unit of
    // the other side, must not refill the list this run walks nor take over its hits.
    MyDeckAI* const unit = _myDeckAI;
    ScratchList<EnemyInfo*> chainList;
    GetNearTargetSave(_startTarget, *chainList);
    const std::vector<EnemyInfo*>& chain = *chainList;
    lst_enemyInfo = chain;
    if (chain.empty()) {
        gameObject->SetActive(false);
        co_return;
    }
    ++runsFlying_;
    ShowModel(true);
    // Each link is flown to and hit, alive or not by then.
    ScratchList<EnemyHold> holds;
    holds->reserve(chain.size());
    for (EnemyInfo* enemy : chain) holds->emplace_back(enemy->_enemyAI);
    for (EnemyInfo* enemy : chain) {
        trs_target = &enemy->transform();
        targetHold_.Set(enemy->_enemyAI);
        // Flies to the chain's latest target, which a later run on this object may have set: both
        // runs then steer toward one point instead of pulling the chain apart forever.
        while (!FlyStep()) co_await NextFrame{};
        // Every link hits, alive or not: a dead enemy ignores the hit.
        Vector3 hitPoint = enemy->transform().position() + Vector3{0.0f, kHitHeight, 0.0f};
        if (ObjectPool* pool = GameManager::_incetance != nullptr
                                   ? GameManager::_incetance->_poolBullet_ArcherLightHit01
                                   : nullptr) {
            pool->ObjectMake(hitPoint, true);
        }
        Sound_EffectManager::Play(&Sound_EffectManager::_skill_Archer_LightHit);
        enemy->SetDamage(GetLinkDamage(MyDeckAI::GetHitBase(unit)), 0, nullptr, kLinkDamageType, unit);
        co_await NextFrame{};
    }
    // The chain object stays where its last link was until the pool hands it out again (which the
    // battle's timing depends on); only its picture goes, so it does not hang in mid-air.
    if (--runsFlying_ == 0) ShowModel(false);
}

void BulletChain::ShowModel(bool shown) {
    if (auto* mesh = gameObject->GetComponent<MeshRenderer>()) mesh->enabled = shown;
}

bool BulletChain::FlyStep() {
    if (trs_target == nullptr) return true;
    Vector3 target = trs_target->position();
    Transform& moving = Moving();
    f_target_distance = Math::Distance(Ground(moving.position()), Ground(target));
    if (f_target_distance <= f_destroyDis) return true;
    Vector3 aim = target + Vector3{0.0f, kHitHeight, 0.0f};
    moving.SetRotation(Math::LookRotation(aim - moving.position()));
    moving.SetPosition(moving.position() + moving.forward() * (fArrowSpeed * Time::deltaTime));
    return false;
}

}  // namespace qm
