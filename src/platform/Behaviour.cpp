/*
 * Carries out a behaviour's on/off switch and hands its coroutines to Engine, which keeps and
 * resumes them. enabledCalled_ pairs every OnEnable with one OnDisable: SetEnabled and Engine both
 * test and set it before calling either.
 */
#include "platform/Behaviour.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace qm {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    // Engine's routine records point back at their owner and count down its routineCount_ when
    // they end, so none may outlive it.
    Engine::StopAll(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before the object is live only the flag changes; Engine::Awaken reads it later.
    if (gameObject == nullptr || !gameObject->live_ || !gameObject->activeInHierarchy()) return;
    if (value && !enabledCalled_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Set before OnEnable, so a SetEnabled(false) made inside it still runs OnDisable.
        enabledCalled_ = true;
        Engine::BehaviourEnabled(this);
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        Engine::BehaviourDisabled();
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject != nullptr && gameObject->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (gameObject == nullptr || !gameObject->activeInHierarchy() || gameObject->destroyed()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (gameObject ? gameObject->name : std::string()) + "' is inactive!");
        return Coroutine{};
    }
    return Engine::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (routine.valid()) Engine::Stop(routine.id());
}

void Behaviour::StopAllCoroutines() {
    Engine::StopAll(this);
}

namespace {
// Both parameters are taken by value: the routine's frame keeps them after Invoke has returned.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    fn();
}
}  // namespace

Coroutine Behaviour::Invoke(std::function<void()> fn, float delay) {
    return StartCoroutine(InvokeAfter(std::move(fn), delay));
}

}  // namespace qm
