#include "platform/TweenSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace qm {

void TweenSystem::Step() {
    std::vector<Tween*>& tweens = Tweens();
    // Tweens made by a finishing tween's callbacks start on the next frame.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens[i];
        if (tween == nullptr || !tween->running_ || !tween->isActiveAndEnabled()) continue;
        if (tween->gameObject->destroyed()) continue;
        tween->Advance(Time::deltaTime);
    }
    tweens.erase(std::remove(tweens.begin(), tweens.end(), nullptr), tweens.end());
}

void TweenSystem::Reset() {
    Tweens().clear();
}

void TweenSystem::Register(Tween* tween) {
    Tweens().push_back(tween);
}

void TweenSystem::Unregister(Tween* tween) {
    // Only marked here: the list may be being walked.
    std::vector<Tween*>& tweens = Tweens();
    auto it = std::find(tweens.begin(), tweens.end(), tween);
    if (it != tweens.end()) *it = nullptr;
}

std::vector<Tween*>& TweenSystem::Tweens() {
    static auto* tweens = new std::vector<Tween*>();
    return *tweens;
}

}  // namespace qm
