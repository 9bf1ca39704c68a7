/*
 * Lets the player carry a unit with the finger and settles on release which cell it belongs to.
 * Dragging moves only the transform; the board's record, held both in the unit's DeckPosition and
 * in the cells, changes on release through a move, a swap or the board's merge. That is why a
 * refused drop needs no undo beyond putting the unit back on its recorded cell. Units of the
 * computer side ignore the finger.
 */
#include "battle/DeckInfo.h"

#include <vector>

#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace qm {

namespace {
constexpr float kDropRayLength = 100.0f;
}  // namespace

void DeckInfo::Start() {
    _CurrentMP = 0.0f;
    // Read once, from the unit's index and owner, so both must be set before Start runs. Without a
    // MyDeckAI the need is 0.
    _LastMP = static_cast<float>(DeckManager::GetLastMP(DeckIndex, _myDeckAI));
    if (_myDeckAI != nullptr && _myDeckAI->sprite_MP != nullptr) _myDeckAI->sprite_MP->SetFillAmount(0.0f);
}

bool DeckInfo::ComputerSide() const {
    return _myDeckAI != nullptr && _myDeckAI->_deckUser == MyDeckAI::AI;
}

qm::DeckPosition* DeckInfo::PlayerCell(int number) {
    GameManager* game = GameManager::_incetance;
    // Cell numbers start at 1, so number 3 reads element 2, and the default number 0 yields null.
    if (game == nullptr || number < 1 || number > static_cast<int>(game->_deckPositions.size()))
        return nullptr;
    return game->_deckPositions[static_cast<size_t>(number - 1)];
}

void DeckInfo::OnPress(bool isDown) {
    if (ComputerSide()) return;
    bSelect = isDown;
    if (!isDown) Drop(Input::mousePosition);
}

// The unit follows the finger over the ground at its own height.
void DeckInfo::OnDrag(Vector2 /*delta*/) {
    if (ComputerSide()) return;
    bSelect = true;
    Camera* camera = Camera::main;
    if (camera == nullptr) return;
    Vector3 position = transform().position();
    Vector3 screen = Input::mousePosition;
    // Turning a screen point into a world point needs a depth, so the unit's own distance from the
    // camera is used.
    screen.z = camera->WorldToScreenPoint(position).z;
    Vector3 world = camera->ScreenToWorldPoint(screen);
    transform().SetPosition({world.x, position.y, world.z});
}

void DeckInfo::ReturnToCell() {
    if (qm::DeckPosition* own = PlayerCell(DeckPosition))
        transform().SetPosition(own->transform().position());
}

void DeckInfo::Drop(Vector3 screen) {
    Camera* camera = Camera::main;
    if (camera == nullptr) {
        ReturnToCell();
        return;
    }
    std::vector<RaycastHit> hits = Physics::RaycastAll(camera->ScreenPointToRay(screen), kDropRayLength);
    if (hits.empty()) {
        ReturnToCell();
        return;
    }
    // The first floor cell among the hits decides the drop; units or enemies met before it are
    // skipped by their tag.
    for (const RaycastHit& hit : hits) {
        // The unit itself is always met; alone it means the finger let go over nothing.
        if (hit.collider == nullptr || hits.size() < 2) {
            ReturnToCell();
            return;
        }
        if (hit.gameObject->tag() != "Floor") continue;
        auto* target = hit.gameObject->GetComponent<qm::DeckPosition>();
        if (target == nullptr) continue;
        qm::DeckPosition* own = PlayerCell(DeckPosition);
        DeckInfo* other = target->haveDeckInfo;
        // The computer side's cells never take the player's units.
        bool playerCell = PlayerCell(target->DeckPositionNumber) == target;
        // Letting go over its own cell counts as no move, which also keeps Swap and MoveTo from
        // getting the same cell twice.
        if (own == nullptr || other == this || !playerCell) {
            ReturnToCell();
        } else if (other == nullptr) {
            MoveTo(own, target);
        } else if (other->DeckIndex == DeckIndex && DeckManager::GetDeckUpgradeCheck(DeckIndex)) {
            // Same kind and grade, with a grade still above it: two units of index 13 merge, while
            // two of 14 swap places. After a successful merge nothing here touches this unit
            // again.
            UIDeckManager* board = UIDeckManager::_incetance;
            if (board == nullptr || !board->MergeDeck(this, target)) ReturnToCell();
        } else {
            Swap(own, target);
        }
        return;
    }
    // Met things, but no cell (a walking enemy): the board still records the unit on its cell,
    // so that is where it stands and shoots from.
    ReturnToCell();
}

void DeckInfo::Swap(qm::DeckPosition* own, qm::DeckPosition* target) {
    DeckInfo* other = target->haveDeckInfo;
    other->transform().SetPosition(own->transform().position());
    // The other unit must take this unit's old cell number before the last line of the swap
    // overwrites it. With this unit on cell 2 and the other on 5, they end on 5 and 2.
    other->DeckPosition = DeckPosition;
    own->haveDeckInfo = other;
    own->DeckIndex = other->DeckIndex;

    transform().SetPosition(target->transform().position());
    target->haveDeckInfo = this;
    target->DeckIndex = DeckIndex;
    DeckPosition = target->DeckPositionNumber;
}

void DeckInfo::MoveTo(qm::DeckPosition* own, qm::DeckPosition* target) {
    // The old cell is cleared in both fields, since index 0 and a null unit together mark it
    // empty.
    own->haveDeckInfo = nullptr;
    own->DeckIndex = 0;
    target->haveDeckInfo = this;
    target->DeckIndex = DeckIndex;
    transform().SetPosition(target->transform().position());
    DeckPosition = target->DeckPositionNumber;
}

}  // namespace qm
