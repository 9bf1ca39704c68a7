#include "platform/TweenSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace qm {

namespace {

void InsertInOrder(std::vector<Tween*>& list, Tween* tween) {
    auto at = std::lower_bound(list.begin(), list.end(), tween,
                               [](const Tween* a, const Tween* b) { return a->order() < b->order(); });
    list.insert(at, tween);
}

}  // namespace

void TweenSystem::Step() {
    Lists& state = State();
    state.stepping = true;
    for (size_t i = 0; i < state.running.size(); ++i) {
        Tween* tween = state.running[i];
        if (tween == nullptr || !tween->running_ || !tween->isActiveAndEnabled()) continue;
        if (tween->gameObject->destroyed()) continue;
        tween->Advance(Time::deltaTime);
    }
    state.stepping = false;
    // Gaps must go before the joining tweens are inserted, because InsertInOrder dereferences the
    // entries it compares.
    std::erase_if(state.running, [](Tween* tween) {
        if (tween == nullptr) return true;
        if (tween->running_) return false;
        // Without this, Started would take the tween for listed and never add it again.
        tween->listed_ = false;
        return true;
    });
    for (Tween* tween : state.joining) InsertInOrder(state.running, tween);
    state.joining.clear();
}

void TweenSystem::Reset() {
    Lists& state = State();
    for (Tween* tween : state.running) {
        if (tween != nullptr) tween->listed_ = false;
    }
    // Tweens that outlive the reset can then be listed again; they keep their numbers, as
    // nextOrder is not set back.
    for (Tween* tween : state.joining) tween->listed_ = false;
    state.running.clear();
    state.joining.clear();
    state.stepping = false;
}

void TweenSystem::Register(Tween* tween) {
    tween->order_ = State().nextOrder++;
}

void TweenSystem::Started(Tween* tween) {
    if (tween->listed_) return;  // stopped and started again before the list was tidied
    tween->listed_ = true;
    Lists& state = State();
    if (state.stepping) {
        state.joining.push_back(tween);
    } else {
        InsertInOrder(state.running, tween);
    }
}

void TweenSystem::Unregister(Tween* tween) {
    if (!tween->listed_) return;
    Lists& state = State();
    std::erase(state.joining, tween);
    auto it = std::find(state.running.begin(), state.running.end(), tween);
    if (it == state.running.end()) return;
    // While the list is walked the entry is only marked, and the pass tidies it; otherwise it goes
    // now, so that a tween started before the next pass (a scene built after the old one's tweens
    // died) is never sorted against a gap.
    if (state.stepping) {
        *it = nullptr;
    } else {
        state.running.erase(it);
    }
}

TweenSystem::Lists& TweenSystem::State() {
    static auto* state = new Lists();
    return *state;
}

}  // namespace qm
