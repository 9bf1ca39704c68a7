#pragma once

namespace qm {

class GameManager;
class GameObject;

namespace BattlePools {

// Makes every pool the battle draws shots, effects and floating texts from, under one root at the
// world's origin (so a copy's local place is its world place), and hands them to the game.
GameObject* Build(GameManager& game);

}  // namespace BattlePools
}  // namespace qm
