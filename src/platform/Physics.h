#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Ray.h"

namespace qm {

class Collider;
class GameObject;

// Ray casts, sphere overlaps and trigger volumes over the world's colliders. Only enabled colliders
// of active objects outside Layer::UI take part; trigger colliders are met by queries too.
class Physics {
public:
    // Every collider the ray enters within maxDistance, nearest first; equal distances keep
    // creation order. A collider the ray starts inside is not met.
    static std::vector<RaycastHit> RaycastAll(Ray ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius);
    // The same into a list the caller keeps, which is emptied first.
    static void OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& found);

    // True when the collider can be met at all: enabled, on an active object that is not destroyed.
    static bool IsLive(const Collider* collider);
    // True when two colliders touch or overlap in the world.
    static bool Overlaps(const Collider& a, const Collider& b);

    // Once per frame, after the routines: for every pair of objects that began to overlap this frame
    // through a trigger collider, OnTriggerEnter(other) on the enabled behaviours of the trigger's
    // object, then OnTriggerEnter(trigger) on the other object's (when both are triggers, the one
    // made first counts as the trigger). Pairs go in creation order. A pair that stays overlapped
    // does not fire again; once apart (or hidden, disabled, destroyed) it fires on its next overlap.
    static void ProcessTriggers();
    static void Reset();

    // The colliders of shown objects that are not destroyed, in creation order (each object's in
    // the order they were added), whatever their layer, enabled or not.
    static const std::vector<Collider*>& ShownColliders() { return Shown(); }
    // True when this collider of the object with this id is alive.
    static bool IsRegistered(const Collider* collider, uint64_t objectId);

    // Every collider made is known here, in the order of its object's creation, so that a query
    // need not search the scene for them.
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    // The object was shown, hidden or destroyed: its colliders join or leave the shown list.
    static void ObjectChanged(const GameObject* object);
    // A collider became or stopped being a trigger, or a trigger's or an object's tag changed.
    static void TriggerSettingsChanged() { ++listsVersion_; }

private:
    // Never destroyed: colliders unregister as they die, which may be after static destruction has
    // begun at exit (the engine's objects are not reset first).
    static std::vector<Collider*>& Colliders();
    // The colliders of shown objects that are not destroyed, in the registry's order: what a query
    // or the trigger pass looks through, kept up to date instead of searched for each time.
    static std::vector<Collider*>& Shown();
    static void Track(Collider* collider);
    // The registry's order: the object's id (creation order), then the order of registration.
    static bool RegistryBefore(const Collider* a, const Collider* b);
    static inline uint64_t nextArrival_ = 1;
    // Moves on with every change to the shown list or to what a trigger meets, so the trigger
    // pass can keep what it gathered from them until then.
    static inline uint64_t listsVersion_ = 1;

    // Object ids of the pairs that overlapped last frame, smaller id first.
    static inline std::vector<std::pair<uint64_t, uint64_t>> overlapping_;  ///< sorted
};

}  // namespace qm
