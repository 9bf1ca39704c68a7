#include "scenes/BattleLayout.h"

namespace qm::BattleLayout {

// The field, seen from above with +z up the portrait screen, in the enemy container's frame
// (the container stands so that the field's middle, (5.45, 8.72), is the world origin):
//
//  Co-operative: one road walked both ways. The player's enemies start at (0, 0), go up the left
//  side to z 8.72, across to x 10.9 and up the right side to z 17; the partner's start at
//  (10.9, 17) and walk the same road back down to (0, 0).
//
//      z 17 .................. +   <- player's lane ends, partner's starts
//           | partner's cells  |
//      8.72 +------------------+   the crossing both lanes share
//           |  player's cells  |
//         0 +..................    <- player's lane starts, partner's ends
//           x 0             10.9
//
//  Duel: the player's enemies start at (10.9, 1), go left along the bottom to x 0 and up the left
//  side to z 7.72; the opponent's mirror them through the middle: from (0, 16.44) right along the
//  top to x 10.9 and down to z 9.72. Each side's cells sit inside the corner its own lane wraps.
//
//  Cells: three rows of five, 1.8 apart, x 1.85 to 9.05, the first row nearest the lane the side's
//  units face. Player's co-operative rows are z 6.9, 5.1, 3.3: the crossing is 1.8 to 5.4 away, so
//  even the far corner cell (9.05, 3.3) covers x 4.2-10.9 of the crossing and the right side up to
//  z 10.4 within the reach of 7.3. Player's duel rows are z 2.6, 4.4, 6.2, 1.6 to 5.2 from the
//  bottom road: the far cell (9.05, 6.2) covers x 3.7-10.9 of it. The computer side's cells are the
//  player's turned half round the middle, (10.9 - x, 17.44 - z), and keep the same distances.

namespace {

constexpr float kWidth = 10.9f;     // from the left road to the right one
constexpr float kMiddleZ = 8.72f;   // the co-operative crossing; the duel's mirror line
constexpr float kDuelRoadZ = 1.0f;  // the player's road along the bottom in the duel
constexpr float kTeamTopZ = 17.0f;  // where the co-operative road leaves the top
constexpr float kColumns[5] = {1.85f, 3.65f, 5.45f, 7.25f, 9.05f};
constexpr float kTeamRows[3] = {6.9f, 5.1f, 3.3f};
constexpr float kDuelRows[3] = {2.6f, 4.4f, 6.2f};

// The half turn about the middle of the field that takes one side's place onto the other's.
Vector3 Mirrored(Vector3 local) {
    return {kWidth - local.x, local.y, 2.0f * kMiddleZ - local.z};
}

}  // namespace

Vector3 EnemyContainerPosition() {
    return {-kWidth * 0.5f, 0.0f, -kMiddleZ};
}

Vector3 SpawnPoint(EnemyManager::GAME_MODE mode, EnemyAI::ENEMY_USER lane) {
    if (mode == EnemyManager::PVP) {
        Vector3 mine{kWidth, 0.0f, kDuelRoadZ};
        return lane == EnemyAI::ME ? mine : Mirrored(mine);
    }
    return lane == EnemyAI::ME ? Vector3{0.0f, 0.0f, 0.0f} : Vector3{kWidth, 0.0f, kTeamTopZ};
}

std::vector<Vector3> DeckCells(EnemyManager::GAME_MODE mode, MyDeckAI::DECK_USER side) {
    const float* rows = mode == EnemyManager::PVP ? kDuelRows : kTeamRows;
    Vector3 origin = EnemyContainerPosition();
    std::vector<Vector3> cells;
    cells.reserve(15);
    for (int row = 0; row < 3; ++row) {
        for (float x : kColumns) {
            Vector3 local{x, 0.0f, rows[row]};
            if (side == MyDeckAI::AI) local = Mirrored(local);
            cells.push_back(origin + local);
        }
    }
    return cells;
}

}  // namespace qm::BattleLayout
