#include "effects/Celebration.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Time.h"

namespace qm {

float Celebration::Progress() const {
    if (skipped || shownAt < 0.0f) return 1.0f;
    return std::clamp((Time::time - shownAt) / kSeconds, 0.0f, 1.0f);
}

void Celebration::OnEnable() {
    shownAt = Time::time;
    skipped = false;
}

// Any finger down after the showing (its own first frame excepted) skips to the end.
void Celebration::Update() {
    if (!skipped && Time::time > shownAt && Input::PressedObject() != nullptr) skipped = true;
}

}  // namespace qm
