#include "battle/MyDeckAI.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace qm {

void MyDeckAI::Start() {
    if (_deckUser != AI) return;
    if (auto* touchArea = gameObject->GetComponent<Collider>()) touchArea->enabled = false;
}

}  // namespace qm
