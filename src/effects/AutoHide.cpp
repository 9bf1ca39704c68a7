#include "effects/AutoHide.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace qm {

// Hiding stops this behaviour's routines, so showing again starts the wait afresh.
void AutoHide::OnEnable() {
    shownAt = Time::time;
    Invoke([this] { gameObject->SetActive(false); }, fDelay);
}

}  // namespace qm
