#include "platform/Button.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace qm {

bool Button::isEnabled() const {
    if (!isActiveAndEnabled()) return false;
    auto* area = gameObject->GetComponent<Collider>();
    return area == nullptr || area->enabled;
}

void Button::SetIsEnabled(bool value) {
    if (auto* area = gameObject->GetComponent<Collider>()) {
        area->enabled = value;
    } else {
        SetEnabled(value);
    }
}

void Button::OnClick() {
    if (!isEnabled()) return;
    // A handler may add handlers or switch this button off; the press runs the list as it stood.
    std::vector<std::function<void()>> handlers = onClick;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

}  // namespace qm
