#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Routine.h"

namespace qm {

class Collider;

// A component with the frame life cycle: Awake when its object first comes alive, OnEnable/OnDisable
// as it is shown and hidden, Start before its first Update, Update once per frame while active.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override this is dropped from the per-frame pass after one call.
    virtual void Update() { hasNoUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer events on the object's collider, as a finger gives them.
    virtual void OnPress(bool /*isDown*/) {}
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnClick() {}
    // The first frame an active collider overlaps this object's trigger collider.
    virtual void OnTriggerEnter(Collider* /*other*/) {}

    // Starts, updates and resumes its routines in paused frames too (the pause itself, the back key's
    // question, the game-wide timers); everything else stands still while the game is paused.
    bool runsWhilePaused = false;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then belongs to this behaviour and ends
    // when the behaviour's object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
    // Calls fn after delay seconds of game time (a delayed method call).
    Coroutine Invoke(std::function<void()> fn, float delay);

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  ///< OnEnable ran without a matching OnDisable yet
    bool hasNoUpdate_ = false;
    bool inUpdaters_ = false;
    int routineCount_ = 0;  ///< routines it owns that have not finished
    uint64_t order_ = 0;    ///< creation order: Update runs in it
};

}  // namespace qm
