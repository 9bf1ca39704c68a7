#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace qm {

class Behaviour;

// The frame loop and the registry of everything alive in it. One frame, in order: queued platform
// callbacks, input events, Start of new behaviours, Update of active behaviours (creation order),
// routines that are due (start order), trigger overlaps, tweens, end-of-frame destroys and scene
// changes. A frame begun at time scale 0 is paused (Time::paused): only behaviours that run while
// paused start, update and resume their routines, and trigger overlaps and tweens wait.
class Engine {
public:
    static void Step();
    static void Steps(int frames);
    // Steps until at least this many seconds of game time have passed.
    static void RunSeconds(float seconds);
    // Back to an empty world at time 0: every object, routine and queued event is dropped.
    static void Reset();

    // Live objects in creation order (destroyed ones are left out).
    static std::vector<GameObject*> Objects();

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (const auto& object : objects_) {
            if (!object || object->destroyed() || (!includeInactive && !object->activeInHierarchy()))
                continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!object || object->destroyed() || (!includeInactive && !object->activeInHierarchy()))
                continue;
            for (const auto& c : object->components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            }
        }
        return found;
    }

    // While building a scene or a template, objects stay dormant; leaving the outermost scope is
    // where the builder wakes them (Awaken).
    class BuildScope {
    public:
        BuildScope() { ++buildDepth_; }
        ~BuildScope() { --buildDepth_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool Building() { return buildDepth_ > 0; }
    // Brings a built tree to life: Awake and OnEnable for its active objects.
    static void Awaken(GameObject* root);
    // Destroys now what Destroy() queued; for scene changes, which must clear the old scene first.
    static void FlushDestroys() { ProcessDestroys(); }

    // Work that would otherwise be a routine on each of many objects, stepping every frame, done for
    // all of them in one loop: run at the start of every routines' phase, before the routines that
    // are due. Kept over Reset; adding a pass twice runs it once.
    using RoutinePass = void (*)();
    static void AddRoutinePass(RoutinePass pass);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Coroutine;
    friend struct WaitForSeconds;
    friend struct NextFrame;

    static GameObject* NewObject(std::string name);
    static void RegisterBehaviour(Behaviour* behaviour);
    // A behaviour was just shown and enabled: it starts next pass (the first time) and updates.
    static void BehaviourEnabled(Behaviour* behaviour);
    // A behaviour was hidden or switched off: it leaves the update list at the end of the frame.
    static void BehaviourDisabled();
    static void QueueDestroy(GameObject* object);
    static void DestroyNow(GameObject* object);
    static void ProcessDestroys();
    static void Compact();

    static void StartPhase();
    static void UpdatePhase();
    static void RoutinePhase();

    // Routines.
    static Coroutine Start(Behaviour* owner, Routine routine);
    static void Stop(uint64_t id);
    static void StopAll(Behaviour* owner);
    static void Resume(RoutineRecord* record);
    static void Finish(RoutineRecord* record, bool completed);
    static RoutineRecord* Find(uint64_t id);

    static inline int buildDepth_ = 0;
    static inline uint64_t nextObjectId_ = 1;
    static inline uint64_t nextBehaviourOrder_ = 1;
    static inline uint64_t nextRoutineId_ = 1;
    // Declared before the objects so that they outlive them at exit: a dying behaviour stops its
    // routines.
    static inline std::vector<std::unique_ptr<RoutineRecord>> routines_;  ///< in start order, so by id
    static inline std::vector<std::unique_ptr<RoutineRecord>> freeRecords_;
    static inline std::vector<Behaviour*> updaters_;  ///< shown, enabled and updating, in creation order
    static inline size_t updateCursor_ = 0;
    static inline bool updating_ = false;
    static inline bool updatersStale_ = false;
    static inline std::vector<Behaviour*> pendingStart_;  ///< shown but not yet started, in order
    static inline bool routinesFinished_ = false;
    static inline std::vector<RoutinePass> routinePasses_;
    static inline std::vector<GameObject*> destroyQueue_;
    static inline std::vector<GameObject*> released_;  ///< destroyed this pass, to be freed
    static inline std::vector<std::unique_ptr<GameObject>> objects_;
};

// What the scheduler knows of one started routine.
struct RoutineRecord {
    enum class Wait { None, Seconds, Frame, Routine, Ready };
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    int waitFrame = 0;
    uint64_t awaited = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool awaitedByAnother = false;  ///< some routine co_awaits this one

    RoutineRecord() = default;
    RoutineRecord(const RoutineRecord&) = delete;
    RoutineRecord& operator=(const RoutineRecord&) = delete;
    RoutineRecord& operator=(RoutineRecord&& other) noexcept {
        if (handle) handle.destroy();
        id = other.id;
        owner = other.owner;
        handle = std::exchange(other.handle, {});
        wait = other.wait;
        resumeAt = other.resumeAt;
        waitFrame = other.waitFrame;
        awaited = other.awaited;
        running = other.running;
        stopRequested = other.stopRequested;
        finished = other.finished;
        awaitedByAnother = other.awaitedByAnother;
        return *this;
    }
    ~RoutineRecord() {
        if (handle) handle.destroy();
    }
};

}  // namespace qm
