#include "effects/AutoHide.h"

#include "platform/GameObject.h"

namespace qm {

// Hiding stops this behaviour's routines, so showing again starts the wait afresh.
void AutoHide::OnEnable() {
    Invoke([this] { gameObject->SetActive(false); }, fDelay);
}

}  // namespace qm
