#include "battle/EnemyAI.h"

#include <algorithm>

#include "battle/BattleLog.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "progression/UIGameResult.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

// One straight stretch of a lane in the enemy container's frame: walk along an axis until the
// mark is passed. A leg with no direction is not walked.
struct Leg {
    int axis;    ///< 0 for x, 2 for z
    float sign;  ///< +1 or -1; 0 for a leg the lane skips
    float mark;
    bool turn;  ///< faces the way it walks while on this leg
};

struct Lane {
    Leg legs[3];
    int legCount;
    int resultCode;  ///< the result an enemy through this lane's end gives
};

constexpr Lane kTeamMe{{{2, 1.0f, 8.72f, false}, {0, 1.0f, 10.9f, true}, {2, 1.0f, 17.0f, true}}, 3, 1};
constexpr Lane kTeamAi{{{2, -1.0f, 8.72f, false}, {0, -1.0f, 0.0f, true}, {2, -1.0f, 0.0f, true}}, 3, 1};
constexpr Lane kPvpMe{{{0, -1.0f, 0.0f, false}, {2, 1.0f, 7.72f, true}, {}}, 2, 11};
constexpr Lane kPvpAi{{{0, 1.0f, 10.9f, false}, {0, 0.0f, 0.0f, false}, {2, -1.0f, 9.72f, true}}, 3, 12};

const Lane& LaneOf(EnemyManager::GAME_MODE mode, EnemyAI::ENEMY_USER lane) {
    if (mode == EnemyManager::PVP) return lane == EnemyAI::ME ? kPvpMe : kPvpAi;
    return lane == EnemyAI::ME ? kTeamMe : kTeamAi;
}

}  // namespace

void EnemyAI::Start() {
    bool duel = _enemyManager != nullptr && _enemyManager->_gameMode == EnemyManager::PVP;
    moveSpeed = duel ? 1.1f : 1.2f;
    MOVESPEED = moveSpeed;
}

void EnemyAI::Update() {
    if (!GameManager::m_bGamePlay) return;
    EnemyManager::GAME_MODE mode = _enemyManager != nullptr ? _enemyManager->_gameMode : EnemyManager::TEAM;
    const Lane& lane = LaneOf(mode, _enemyUser);
    if (moveStep < 0 || moveStep >= lane.legCount) return;

    const Leg& leg = lane.legs[moveStep];
    float& coordinate = transform().localPosition[leg.axis];
    bool shortOfMark = leg.sign > 0.0f ? coordinate < leg.mark : coordinate > leg.mark;
    if (shortOfMark) {
        coordinate += leg.sign * moveSpeed * Time::deltaTime;
        if (leg.turn) {
            Vector3 direction{0.0f, 0.0f, 0.0f};
            direction[leg.axis] = leg.sign;
            LookTarget(direction);
        }
        return;
    }
    // A leg ends on a frame of its own, without moving.
    do {
        ++moveStep;
    } while (moveStep < lane.legCount && lane.legs[moveStep].sign == 0.0f);
    if (moveStep == lane.legCount) EnemyDestroy(lane.resultCode);
}

std::vector<Vector3> EnemyAI::LaneCorners(bool duel, ENEMY_USER lane, Vector3 spawn) {
    const Lane& road = LaneOf(duel ? EnemyManager::PVP : EnemyManager::TEAM, lane);
    std::vector<Vector3> corners{spawn};
    for (int i = 0; i < road.legCount; ++i) {
        const Leg& leg = road.legs[i];
        if (leg.sign == 0.0f) continue;
        Vector3 next = corners.back();
        next[leg.axis] = leg.mark;
        corners.push_back(next);
    }
    return corners;
}

float EnemyAI::DistanceToExit() const {
    EnemyManager::GAME_MODE mode = _enemyManager != nullptr ? _enemyManager->_gameMode : EnemyManager::TEAM;
    const Lane& lane = LaneOf(mode, _enemyUser);
    Vector3 at = transform().localPosition;
    float left = 0.0f;
    for (int i = std::max(moveStep, 0); i < lane.legCount; ++i) {
        const Leg& leg = lane.legs[i];
        if (leg.sign == 0.0f) continue;
        left += std::max(0.0f, (leg.mark - at[leg.axis]) * leg.sign);
        at[leg.axis] = leg.mark;
    }
    return left;
}

void EnemyAI::LookTarget(Vector3 _dir) {
    Transform& t = transform();
    t.localRotation = Math::Lerp(t.localRotation, Math::LookRotation(_dir), 2.0f * Time::deltaTime);
}

void EnemyAI::EnemyDestroy(int _gameType) {
    BattleLog::Report(BattleLog::Leak{enemyId, static_cast<int>(_enemyUser), _gameType});
    // Opening the result stops the battle, so only the first enemy through counts.
    if (GameManager::m_bGamePlay) {
        UIManager* ui = UIManager::_incetance;
        if (ui != nullptr && ui->_uiGameResult != nullptr) ui->_uiGameResult->ShowGameResult(_gameType);
    }
    if (_enemyManager != nullptr) _enemyManager->RemoveEnemy(this);
    gameObject->SetActive(false);
}

}  // namespace qm
