#include "effects/EnemyLook.h"

#include <algorithm>

#include "battle/EnemyInfo.h"
#include "battle/EnemyManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace qm {

namespace {

constexpr int kStagesPerBand = 5;
constexpr float kBarEaseSeconds = 0.35f;  ///< about how long a lost piece of the bar takes to drain

}  // namespace

int EnemyLook::BandOfHealth(float fullHealth, bool boss) {
    const float base = boss ? fullHealth / 3.0f : fullHealth;
    for (int band = 0; band < kBands - 1; ++band) {
        const int lastStage = (band + 1) * kStagesPerBand;
        if (base <= static_cast<float>(EnemyManager::GetEnemyStartHP(lastStage))) return band;
    }
    return kBands - 1;
}

void EnemyLook::OnEnable() {
    info_ = gameObject->GetComponent<EnemyInfo>();
    hitAt = -1.0f;
    walked = 0.0f;
    shownFill = 1.0f;
    lastHealth_ = -1.0f;
}

void EnemyLook::Update() {
    if (info_ == nullptr) return;
    // Health and place are given as the enemy is placed, after it was shown: both are read once
    // they are there.
    if (lastHealth_ < 0.0f) {
        if (info_->fLastHP <= 0.0f) return;
        band = BandOfHealth(info_->fLastHP, info_->e_enemyType == EnemyInfo::BOSS);
        lastHealth_ = info_->fCurrentHP;
        lastAt_ = transform().position();
    }
    if (info_->fCurrentHP < lastHealth_) hitAt = Time::time;
    lastHealth_ = info_->fCurrentHP;
    const Vector3 at = transform().position();
    walked += Math::Distance(at, lastAt_);
    lastAt_ = at;
    const float fill = info_->fLastHP > 0.0f ? info_->fCurrentHP / info_->fLastHP : 1.0f;
    shownFill = std::max(fill, shownFill - Time::deltaTime / kBarEaseSeconds);
}

}  // namespace qm
