#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class MyDeckAI;
class DeckPosition;

// The board record of one unit, and the player's finger on it: pick it up, carry it over the
// board, and on release move it to a free cell, swap it with another unit or merge it with its twin.
class DeckInfo final : public Behaviour {
public:
    MyDeckAI* _myDeckAI = nullptr;
    int DeckPosition = 0;  ///< number of the cell the unit belongs to
    int DeckIndex = 0;     ///< the unit's identity: kind digit, then grade
    float _LastMP = 0.0f;  ///< mana the skill needs
    float _CurrentMP = 0.0f;
    bool bSelect = false;  ///< held by the player's finger; a held unit does not attack

    // A fresh unit has no mana.
    void Start() override;

    void OnPress(bool isDown) override;
    void OnDrag(Vector2 delta) override;

private:
    bool ComputerSide() const;
    // The player's cell with that number, or null.
    static qm::DeckPosition* PlayerCell(int number);
    void ReturnToCell();
    // What the unit lands on where the finger lets go.
    void Drop(Vector3 screen);
    void Swap(qm::DeckPosition* own, qm::DeckPosition* target);
    void MoveTo(qm::DeckPosition* own, qm::DeckPosition* target);
};

}  // namespace qm
