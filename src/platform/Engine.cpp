#include "platform/Engine.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/MainThreadQueue.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/ScratchList.h"
#include "platform/Time.h"
#include "platform/TweenSystem.h"

namespace qm {

void Engine::Step() {
    Time::BeginFrame();
    MainThreadQueue::Drain();
    Input::ProcessEvents();
    StartPhase();
    UpdatePhase();
    RoutinePhase();
    // Nothing of the paused world moved, and nothing of it may fire a frame of game time early.
    if (!Time::paused) {
        Physics::ProcessTriggers();
        TweenSystem::Step();
    }
    ProcessDestroys();
    SceneManager::ProcessPendingLoad();
    ProcessDestroys();
    Compact();
}

void Engine::Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunSeconds(float seconds) {
    double until = Time::timeAsDouble + seconds - Time::kWaitTolerance;
    while (Time::timeAsDouble < until) Step();
}

void Engine::Reset() {
    for (const auto& object : objects_) {
        if (object && object->parent() == nullptr && !object->destroyed()) QueueDestroy(object.get());
    }
    ProcessDestroys();
    Compact();
    objects_.clear();
    pendingStart_.clear();
    updaters_.clear();
    updatersStale_ = false;
    updating_ = false;
    routines_.clear();
    freeRecords_.clear();
    destroyQueue_.clear();
    buildDepth_ = 0;
    MainThreadQueue::Clear();
    Input::Reset();
    Physics::Reset();
    TweenSystem::Reset();
    SceneManager::Reset();
    Time::Reset();
    Application::Reset();
    Random::InitState(0);
}

std::vector<GameObject*> Engine::Objects() {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (object && !object->destroyed()) live.push_back(object.get());
    }
    return live;
}

GameObject* Engine::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), nextObjectId_++)));
    return objects_.back().get();
}

void Engine::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->order_ = nextBehaviourOrder_++;
}

namespace {

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children()) CollectSubtree(child, out);
}

// A copy of the object's behaviours to walk: a handler may add more, which this walk leaves out.
void BehavioursOf(const GameObject* object, std::vector<Behaviour*>& out) {
    out.assign(object->behaviours().begin(), object->behaviours().end());
}

}  // namespace

void Engine::Awaken(GameObject* root) {
    ScratchList<GameObject*> tree;
    CollectSubtree(root, *tree);
    for (GameObject* object : *tree) object->live_ = true;
    ScratchList<Behaviour*> behaviours;
    for (GameObject* object : *tree) {
        BehavioursOf(object, *behaviours);
        for (Behaviour* b : *behaviours) {
            if (object->destroyed() || !object->activeInHierarchy()) break;
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->enabled_ && !b->enabledCalled_ && object->activeInHierarchy()) {
                b->enabledCalled_ = true;
                BehaviourEnabled(b);
                b->OnEnable();
            }
        }
    }
}

void Engine::QueueDestroy(GameObject* object) {
    if (object->destroyed_) return;
    ScratchList<GameObject*> tree;
    CollectSubtree(object, *tree);
    for (GameObject* o : *tree) {
        o->destroyed_ = true;
        if (o->colliderCount_ > 0) Physics::ObjectChanged(o);
    }
    destroyQueue_.push_back(object);
}

void Engine::DestroyNow(GameObject* root) {
    ScratchList<GameObject*> tree;
    CollectSubtree(root, *tree);
    ScratchList<Behaviour*> behaviours;
    bool wasActive = root->live_ && root->activeInHierarchy();
    for (GameObject* object : *tree) {
        BehavioursOf(object, *behaviours);
        for (Behaviour* b : *behaviours) {
            if (wasActive && b->enabledCalled_) {
                b->enabledCalled_ = false;
                BehaviourDisabled();
                b->OnDisable();
            }
            b->StopAllCoroutines();
        }
    }
    for (GameObject* object : *tree) {
        BehavioursOf(object, *behaviours);
        for (Behaviour* b : *behaviours) {
            if (b->awoken_) b->OnDestroy();
        }
    }
    root->SetParent(nullptr, false);
    for (GameObject* object : *tree) {
        BehavioursOf(object, *behaviours);
        for (Behaviour* b : *behaviours) {
            if (b->inUpdaters_) {
                updaters_.erase(std::find(updaters_.begin(), updaters_.end(), b));
                b->inUpdaters_ = false;
            }
            // It may wait more than once (shown, hidden and shown again before its start).
            std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
        }
    }
    // Freed at the end of the pass, children before parents so no object outlives the list that
    // names it; one sweep of the world then finds them all.
    for (auto it = tree->rbegin(); it != tree->rend(); ++it) {
        (*it)->released_ = true;
        released_.push_back(*it);
    }
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more objects; they go in the same pass.
    while (!destroyQueue_.empty()) {
        ScratchList<GameObject*> due;
        due->swap(destroyQueue_);
        for (GameObject* object : *due) DestroyNow(object);
        auto kept = objects_.begin();
        for (auto& object : objects_) {
            if (object->released_) {
                static_cast<void>(object.release());  // freed below, in the order released_ holds
            } else {
                *kept++ = std::move(object);
            }
        }
        objects_.erase(kept, objects_.end());
        for (GameObject* object : released_) delete object;
        released_.clear();
    }
}

void Engine::Compact() {
    if (updatersStale_) {
        auto gone = std::remove_if(updaters_.begin(), updaters_.end(), [](Behaviour* b) {
            if (b->enabledCalled_ && !b->hasNoUpdate_) return false;
            b->inUpdaters_ = false;
            return true;
        });
        updaters_.erase(gone, updaters_.end());
        updatersStale_ = false;
    }
    if (routinesFinished_) {
        // Finished records are kept for the next routines: starting one then costs no allocation.
        // (By hand, not stable_partition, which takes a buffer from the heap.)
        auto out = routines_.begin();
        for (auto it = routines_.begin(); it != routines_.end(); ++it) {
            if ((*it)->finished) {
                freeRecords_.push_back(std::move(*it));
            } else {
                if (out != it) *out = std::move(*it);
                ++out;
            }
        }
        routines_.erase(out, routines_.end());
        routinesFinished_ = false;
    }
}

void Engine::StartPhase() {
    // Only behaviours shown since the last pass can be waiting; a hidden one comes back through
    // QueueStart when it is first shown.
    ScratchList<Behaviour*> due;
    due->swap(pendingStart_);
    for (Behaviour* b : *due) {
        if (b == nullptr || b->started_ || !b->enabledCalled_ || b->gameObject->destroyed()) continue;
        if (Time::paused && !b->runsWhilePaused) {
            pendingStart_.push_back(b);  // starts in the first frame that moves, at its time
            continue;
        }
        b->started_ = true;
        b->Start();
    }
}

void Engine::BehaviourEnabled(Behaviour* behaviour) {
    if (!behaviour->started_) pendingStart_.push_back(behaviour);
    if (behaviour->inUpdaters_ || behaviour->hasNoUpdate_) return;
    // Kept in creation order; an entry made ahead of the running pass is visited in it, as a scan
    // of every behaviour would.
    auto at = std::lower_bound(updaters_.begin(), updaters_.end(), behaviour->order_,
                               [](const Behaviour* b, uint64_t order) { return b->order_ < order; });
    size_t index = static_cast<size_t>(at - updaters_.begin());
    updaters_.insert(at, behaviour);
    behaviour->inUpdaters_ = true;
    if (updating_ && index <= updateCursor_) ++updateCursor_;
}

void Engine::BehaviourDisabled() {
    updatersStale_ = true;
}

void Engine::UpdatePhase() {
    // Only shown, enabled behaviours are listed; the list is tidied at the end of the frame.
    updating_ = true;
    for (updateCursor_ = 0; updateCursor_ < updaters_.size(); ++updateCursor_) {
        Behaviour* b = updaters_[updateCursor_];
        if (!b->started_ || !b->enabledCalled_ || b->gameObject->destroyed()) continue;
        if (Time::paused && !b->runsWhilePaused) continue;
        b->Update();
        if (b->hasNoUpdate_) updatersStale_ = true;
    }
    updating_ = false;
}

void Engine::AddRoutinePass(RoutinePass pass) {
    if (std::find(routinePasses_.begin(), routinePasses_.end(), pass) == routinePasses_.end())
        routinePasses_.push_back(pass);
}

void Engine::RoutinePhase() {
    for (RoutinePass pass : routinePasses_) pass();
    // Routines started during this pass have already run to their first wait and are not due yet.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord* record = routines_[i].get();
        if (record->finished || record->running) continue;
        // A frame wait counts only frames that move: a paused frame must not end one early.
        if (Time::paused && (record->owner == nullptr || !record->owner->runsWhilePaused)) continue;
        bool due = false;
        switch (record->wait) {
            case RoutineRecord::Wait::Seconds:
                due = Time::frameCount > record->waitFrame &&
                      Time::timeAsDouble >= record->resumeAt - Time::kWaitTolerance;
                break;
            case RoutineRecord::Wait::Frame:
                due = Time::frameCount > record->waitFrame;
                break;
            case RoutineRecord::Wait::Ready:
                due = true;
                break;
            case RoutineRecord::Wait::None:
            case RoutineRecord::Wait::Routine:
                break;
        }
        if (due) Resume(record);
    }
}

Coroutine Engine::Start(Behaviour* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return Coroutine{};
    std::unique_ptr<RoutineRecord> record;
    if (freeRecords_.empty()) {
        record = std::make_unique<RoutineRecord>();
    } else {
        record = std::move(freeRecords_.back());
        freeRecords_.pop_back();
        *record = RoutineRecord{};
    }
    record->id = nextRoutineId_++;
    record->owner = owner;
    record->handle = handle;
    handle.promise().record = record.get();
    RoutineRecord* raw = record.get();
    ++owner->routineCount_;
    routines_.push_back(std::move(record));  // ids only grow, so the list stays sorted by id
    Coroutine started{raw->id};
    Resume(raw);
    return started;
}

RoutineRecord* Engine::Find(uint64_t id) {
    auto it =
        std::lower_bound(routines_.begin(), routines_.end(), id,
                         [](const std::unique_ptr<RoutineRecord>& r, uint64_t key) { return r->id < key; });
    if (it == routines_.end() || (*it)->id != id || (*it)->finished) return nullptr;
    return it->get();
}

void Engine::Resume(RoutineRecord* record) {
    record->wait = RoutineRecord::Wait::None;
    record->running = true;
    record->handle.resume();
    record->running = false;
    std::exception_ptr error = record->handle.promise().error;
    if (record->handle.done() || record->stopRequested || error) {
        Finish(record, !record->stopRequested);
    }
    if (error) std::rethrow_exception(error);
}

void Engine::Finish(RoutineRecord* record, bool completed) {
    uint64_t id = record->id;
    record->finished = true;
    routinesFinished_ = true;
    record->handle.destroy();
    record->handle = {};
    if (record->owner != nullptr) --record->owner->routineCount_;
    if (!record->awaitedByAnother) return;
    // Whoever waits on this routine goes on: at once when it ended by itself, at the next pass of
    // the routines when it was stopped (the stopper may be tearing its owner down).
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord* waiter = routines_[i].get();
        if (waiter->finished || waiter->wait != RoutineRecord::Wait::Routine || waiter->awaited != id)
            continue;
        if (completed && !waiter->running) {
            Resume(waiter);
        } else {
            waiter->wait = RoutineRecord::Wait::Ready;
        }
    }
}

void Engine::Stop(uint64_t id) {
    RoutineRecord* record = Find(id);
    if (record == nullptr || record->finished) return;
    if (record->running) {
        record->stopRequested = true;  // ends at its next wait; its frame is still on the stack
    } else {
        Finish(record, false);
    }
}

void Engine::StopAll(Behaviour* owner) {
    if (owner->routineCount_ == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord* record = routines_[i].get();
        if (record->owner == owner && !record->finished) Stop(record->id);
    }
}

}  // namespace qm
