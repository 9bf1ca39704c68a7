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

// The lanes run along the axes, so an enemy only ever faces one of four ways: each is worked out
// once, by the same sum, instead of every frame of every enemy.
Quaternion FacingAlong(Vector3 direction) {
    static const Quaternion kFacing[4] = {
        Math::LookRotation({1.0f, 0.0f, 0.0f}), Math::LookRotation({-1.0f, 0.0f, 0.0f}),
        Math::LookRotation({0.0f, 0.0f, 1.0f}), Math::LookRotation({0.0f, 0.0f, -1.0f})};
    static const Vector3 kAxes[4] = {
        {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
    for (int k = 0; k < 4; ++k) {
        if (Math::SameBits(direction, kAxes[k])) return kFacing[k];
    }
    return Math::LookRotation(direction);
}

}  // namespace

void EnemyAI::SetStartSpeed() {
    bool duel = _enemyManager != nullptr && _enemyManager->_gameMode == EnemyManager::PVP;
    moveSpeed = duel ? 1.1f : 1.2f;
    MOVESPEED = moveSpeed;
    speedGiven_ = true;
}

void EnemyAI::Start() {
    if (!speedGiven_) SetStartSpeed();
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
    t.localRotation = Math::Lerp(t.localRotation, FacingAlong(_dir), 2.0f * Time::deltaTime);
}

EnemyAI::~EnemyAI() {
    if (holdSlot_ < 0) return;
    Holds& holds = Table()[static_cast<size_t>(holdSlot_)];
    holds.alive = false;
    if (holds.count == 0) FreeSlots().push_back(holdSlot_);
}

void EnemyAI::Retire() {
    int slot = HoldSlot(this);
    Table()[static_cast<size_t>(slot)].retired = true;
    FreeIfLetGo(slot);
}

std::vector<EnemyAI::Holds>& EnemyAI::Table() {
    static auto* table = new std::vector<Holds>();
    return *table;
}

std::vector<int>& EnemyAI::FreeSlots() {
    static auto* slots = new std::vector<int>();
    return *slots;
}

int EnemyAI::HoldSlot(EnemyAI* enemy) {
    if (enemy->holdSlot_ >= 0) return enemy->holdSlot_;
    std::vector<int>& free = FreeSlots();
    if (free.empty()) {
        enemy->holdSlot_ = static_cast<int>(Table().size());
        Table().emplace_back();
    } else {
        enemy->holdSlot_ = free.back();
        free.pop_back();
    }
    Table()[static_cast<size_t>(enemy->holdSlot_)] = Holds{enemy->gameObject, 0, false, true};
    return enemy->holdSlot_;
}

void EnemyAI::AddHold(int slot) {
    ++Table()[static_cast<size_t>(slot)].count;
}

void EnemyAI::DropHold(int slot) {
    Holds& holds = Table()[static_cast<size_t>(slot)];
    --holds.count;
    // An enemy already gone (its scene torn down) leaves only its entry behind.
    if (holds.count == 0 && !holds.alive) {
        FreeSlots().push_back(slot);
        return;
    }
    FreeIfLetGo(slot);
}

void EnemyAI::FreeIfLetGo(int slot) {
    const Holds& holds = Table()[static_cast<size_t>(slot)];
    if (holds.count == 0 && holds.retired && holds.alive) GameObject::Destroy(holds.object);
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
    Retire();
}

}  // namespace qm
