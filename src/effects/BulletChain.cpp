#include "effects/BulletChain.h"

#include "battle/EnemyInfo.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "effects/ObjectPool.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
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

Vector3 Ground(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

Transform& BulletChain::Moving() const { return trs_arrow != nullptr ? *trs_arrow : transform(); }

int BulletChain::GetChainLimit() const {
    if (_myDeckAI == nullptr) return kBaseLinks;
    return kBaseLinks + static_cast<int>(_myDeckAI->GetRuneOption(kChainLengthRune));
}

std::vector<EnemyInfo*> BulletChain::GetNearTargetSave(Transform* _startTarget) const {
    std::vector<EnemyInfo*> found;
    int limit = GetChainLimit();
    for (Collider* volume : Physics::OverlapSphere(Moving().position(), kSearchRadius)) {
        GameObject* object = volume->gameObject;
        if (object->tag != "Enemy" || &object->transform == _startTarget) continue;
        auto* enemy = object->GetComponent<EnemyInfo>();
        if (enemy == nullptr) continue;
        found.push_back(enemy);
        if (static_cast<int>(found.size()) == limit) break;
    }
    return found;
}

Routine BulletChain::ChainMove(Transform* _startTarget) {
    // A list of its own: a later run on this object must not clear or refill the one this run walks.
    // The unit too: a later hand-out may be for another unit, even of the other side.
    MyDeckAI* const unit = _myDeckAI;
    const std::vector<EnemyInfo*> chain = GetNearTargetSave(_startTarget);
    lst_enemyInfo = chain;
    if (chain.empty()) {
        gameObject->SetActive(false);
        co_return;
    }
    for (EnemyInfo* enemy : chain) {
        trs_target = &enemy->transform();
        while (true) {
            Transform& moving = Moving();
            Vector3 aim = enemy->transform().position();
            f_target_distance = Math::Distance(Ground(moving.position()), Ground(aim));
            if (f_target_distance > f_destroyDis) {
                aim.y += kHitHeight;
                moving.SetRotation(Math::LookRotation(aim - moving.position()));
                moving.SetPosition(moving.position() + moving.forward() * (fArrowSpeed * Time::deltaTime));
                co_await NextFrame{};
                continue;
            }
            // Every link hits, alive or not: a dead enemy ignores the hit.
            GameManager* game = GameManager::_incetance;
            if (game != nullptr && game->_poolBullet_ArcherLightHit01 != nullptr) {
                game->_poolBullet_ArcherLightHit01->ObjectMake(aim + Vector3{0.0f, kHitHeight, 0.0f}, true);
            }
            Sound_EffectManager::Play(&Sound_EffectManager::_skill_Archer_LightHit);
            int damage = static_cast<int>(static_cast<float>(MyDeckAI::GetHitBase(unit)) * kLinkFactor);
            enemy->SetDamage(damage, 0, nullptr, kLinkDamageType, unit);
            co_await NextFrame{};
            break;
        }
    }
}

}  // namespace qm
