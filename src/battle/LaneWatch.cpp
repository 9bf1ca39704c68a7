/*
 * Turns the remaining walk of the enemies in each lane into seconds at their normal pace and keeps
 * the smallest. That one result decides the lane's warning flag, the sound and the colour of its
 * road line.
 */
#include "battle/LaneWatch.h"

#include "battle/EnemyAI.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/Application.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void LaneWatch::Update() {
    // Only a viewer sees the marks or hears the warning.
    if (_enemyManager == nullptr || !Application::presentationShown) return;
    for (int lane = 0; lane < 2; ++lane) {
        const std::vector<EnemyAI*>& walking =
            lane == 0 ? _enemyManager->lst_EnemyAI_ME : _enemyManager->lst_EnemyAI_AI;
        EnemyAI* nearest = nullptr;
        // Starting from the limit makes one test do both jobs: 6 units at pace 1.2 is 5 s and
        // warns, while with nobody under the limit nearest stays null.
        float left = kWarnSeconds;
        for (EnemyAI* enemy : walking) {
            if (enemy == nullptr) continue;
            // Its normal pace, so a frozen or slowed enemy is not forgotten while it stands.
            const float pace = enemy->MOVESPEED > 0.0f ? enemy->MOVESPEED : enemy->moveSpeed;
            if (pace <= 0.0f) continue;
            const float seconds = enemy->DistanceToExit() / pace;
            if (seconds < left) {
                left = seconds;
                nearest = enemy;
            }
        }
        const size_t at = static_cast<size_t>(lane);
        warning_[at] = nearest != nullptr && GameManager::m_bGamePlay;
        // Enemy numbers start at 1, so the initial 0 never silences the first warning.
        if (warning_[at] && nearest->enemyId != lastWarned_[at]) {
            lastWarned_[at] = nearest->enemyId;
            Sound_EffectManager::Play(&Sound_EffectManager::_LaneWarning);
        }
        if (LineRenderer* road = _roads[at]) {
            // Frames 0 to 8 are bright, 9 to 17 use the second colour.
            const bool bright = (Time::frameCount / kFlashFrames) % 2 == 0;
            road->endColor = !warning_[at] ? OwnerColor(lane) : (bright ? kWarnColor : kWarnColor2);
        }
    }
}

}  // namespace qm
