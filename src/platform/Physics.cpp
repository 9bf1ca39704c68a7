#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/CacheCheck.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace qm {

namespace {

// A box collider placed in the world: centre, unit axes and half extents along them.
struct WorldBox {
    Vector3 centre;
    Vector3 axis[3];
    float half[3];
};

struct WorldSphere {
    Vector3 centre;
    float radius;
};

WorldBox PlaceBox(const BoxCollider& box) {
    const Transform& t = box.transform();
    Quaternion rotation = t.rotation();
    Vector3 scale = glm::abs(t.lossyScale());
    WorldBox placed;
    placed.centre = t.TransformPoint(box.center);
    placed.axis[0] = rotation * Vector3{1.0f, 0.0f, 0.0f};
    placed.axis[1] = rotation * Vector3{0.0f, 1.0f, 0.0f};
    placed.axis[2] = rotation * Vector3{0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 3; ++i) placed.half[i] = std::abs(box.size[i]) * scale[i] * 0.5f;
    return placed;
}

WorldSphere PlaceSphere(const SphereCollider& sphere) {
    const Transform& t = sphere.transform();
    Vector3 scale = glm::abs(t.lossyScale());
    float largest = std::max({scale.x, scale.y, scale.z});
    return {t.TransformPoint(sphere.center), std::abs(sphere.radius) * largest};
}

// A collider placed in the world for one pass, with a bounding sphere for a quick miss.
struct Placed {
    Collider* collider;
    bool box;
    WorldBox asBox;
    WorldSphere asSphere;
    Vector3 boundCentre;
    float boundRadius;
};

Placed Place(Collider* collider) {
    Placed placed{collider, collider->shape == Collider::Shape::Box, {}, {}, {}, 0.0f};
    if (placed.box) {
        placed.asBox = PlaceBox(*static_cast<const BoxCollider*>(collider));
        placed.boundCentre = placed.asBox.centre;
        placed.boundRadius =
            glm::length(Vector3{placed.asBox.half[0], placed.asBox.half[1], placed.asBox.half[2]});
    } else {
        placed.asSphere = PlaceSphere(*static_cast<const SphereCollider*>(collider));
        placed.boundCentre = placed.asSphere.centre;
        placed.boundRadius = placed.asSphere.radius;
    }
    return placed;
}

// The point of the box nearest to p (p itself when inside).
Vector3 ClosestPoint(const WorldBox& box, Vector3 p) {
    Vector3 offset = p - box.centre;
    Vector3 closest = box.centre;
    for (int i = 0; i < 3; ++i) {
        float along = std::clamp(glm::dot(offset, box.axis[i]), -box.half[i], box.half[i]);
        closest += box.axis[i] * along;
    }
    return closest;
}

// Distance along the ray to where it enters the box; false when it misses or starts inside.
bool RayBox(const Ray& ray, const WorldBox& box, float& distance) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector3 toCentre = box.centre - ray.origin;
    for (int i = 0; i < 3; ++i) {
        float e = glm::dot(box.axis[i], toCentre);
        float f = glm::dot(box.axis[i], ray.direction);
        if (std::abs(f) > 1e-7f) {
            float t1 = (e + box.half[i]) / f;
            float t2 = (e - box.half[i]) / f;
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            if (enter > leave || leave < 0.0f) return false;
        } else if (-e - box.half[i] > 0.0f || -e + box.half[i] < 0.0f) {
            return false;  // parallel to this slab and outside it
        }
    }
    if (enter < 0.0f) return false;
    distance = enter;
    return true;
}

bool RaySphere(const Ray& ray, const WorldSphere& sphere, float& distance) {
    Vector3 m = ray.origin - sphere.centre;
    float b = glm::dot(m, ray.direction);
    float c = glm::dot(m, m) - sphere.radius * sphere.radius;
    if (c < 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;  // outside and pointing away
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    distance = -b - std::sqrt(discriminant);
    return true;
}

bool SphereSphere(const WorldSphere& a, const WorldSphere& b) {
    Vector3 d = b.centre - a.centre;
    float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

bool SphereBox(const WorldSphere& sphere, const WorldBox& box) {
    Vector3 d = ClosestPoint(box, sphere.centre) - sphere.centre;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

// Separating-axis test of two oriented boxes; touching faces count as overlapping.
bool BoxBox(const WorldBox& a, const WorldBox& b) {
    // Keeps nearly parallel edges, whose cross products vanish, from passing for separating axes.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    }
    Vector3 between = b.centre - a.centre;
    float t[3] = {glm::dot(between, a.axis[0]), glm::dot(between, a.axis[1]), glm::dot(between, a.axis[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::abs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(along) > ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(along) > ra + rb) return false;
        }
    }
    return true;
}

// The colliders that take part in world queries, in creation order, gathered from the shown ones
// into one buffer that is reused so a frame allocates nothing.
const std::vector<Collider*>& WorldColliders(const std::vector<Collider*>& shown) {
    static std::vector<Collider*> found;
    found.clear();
    for (Collider* collider : shown) {
        const GameObject* object = collider->gameObject;
        if (!collider->enabled || object->layer == Layer::UI || object->destroyed()) continue;
        if (object->activeInHierarchy()) found.push_back(collider);
    }
    return found;
}

bool WorldEligible(const Collider* collider) {
    return Physics::IsLive(collider) && collider->gameObject->layer != Layer::UI;
}

void SendTriggerEnter(GameObject* receiver, Collider* other) {
    // By index over the behaviours there were: a handler may add more, which hear from the next pair.
    const std::vector<Behaviour*>& behaviours = receiver->behaviours();
    const size_t count = behaviours.size();
    for (size_t k = 0; k < count; ++k) {
        // A handler may hide or destroy either side; what is gone hears no more.
        if (!WorldEligible(other) || receiver->destroyed() || !receiver->activeInHierarchy()) return;
        if (behaviours[k]->enabled()) behaviours[k]->OnTriggerEnter(other);
    }
}

}  // namespace

bool Physics::IsLive(const Collider* collider) {
    if (collider == nullptr || !collider->enabled || collider->gameObject == nullptr) return false;
    const GameObject* object = collider->gameObject;
    return !object->destroyed() && object->activeInHierarchy();
}

namespace {
const BoxCollider* AsBox(const Collider& c) {
    return c.shape == Collider::Shape::Box ? static_cast<const BoxCollider*>(&c) : nullptr;
}
const SphereCollider* AsSphere(const Collider& c) {
    return c.shape == Collider::Shape::Sphere ? static_cast<const SphereCollider*>(&c) : nullptr;
}
}  // namespace

bool Physics::Overlaps(const Collider& a, const Collider& b) {
    const BoxCollider* boxA = AsBox(a);
    const BoxCollider* boxB = AsBox(b);
    const SphereCollider* sphereA = AsSphere(a);
    const SphereCollider* sphereB = AsSphere(b);
    if (boxA && boxB) return BoxBox(PlaceBox(*boxA), PlaceBox(*boxB));
    if (sphereA && sphereB) return SphereSphere(PlaceSphere(*sphereA), PlaceSphere(*sphereB));
    if (sphereA && boxB) return SphereBox(PlaceSphere(*sphereA), PlaceBox(*boxB));
    if (boxA && sphereB) return SphereBox(PlaceSphere(*sphereB), PlaceBox(*boxA));
    return false;
}

std::vector<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    for (Collider* collider : WorldColliders(Shown())) {
        float distance = 0.0f;
        bool met = false;
        if (const BoxCollider* box = AsBox(*collider)) {
            met = RayBox(ray, PlaceBox(*box), distance);
        } else if (const SphereCollider* sphere = AsSphere(*collider)) {
            met = RaySphere(ray, PlaceSphere(*sphere), distance);
        }
        if (!met || distance > maxDistance) continue;
        hits.push_back({collider, collider->gameObject, ray.GetPoint(distance), distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius) {
    std::vector<Collider*> found;
    OverlapSphere(centre, radius, found);
    return found;
}

void Physics::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& found) {
    WorldSphere probe{centre, radius};
    found.clear();
    for (Collider* collider : WorldColliders(Shown())) {
        bool touches = false;
        if (const BoxCollider* box = AsBox(*collider)) {
            touches = SphereBox(probe, PlaceBox(*box));
        } else if (const SphereCollider* sphere = AsSphere(*collider)) {
            touches = SphereSphere(probe, PlaceSphere(*sphere));
        }
        if (touches) found.push_back(collider);
    }
}

namespace {
bool PlacedOverlap(const Placed& a, const Placed& b) {
    Vector3 d = a.boundCentre - b.boundCentre;
    float reach = a.boundRadius + b.boundRadius;
    if (glm::dot(d, d) > reach * reach) return false;
    if (a.box && b.box) return BoxBox(a.asBox, b.asBox);
    if (!a.box && !b.box) return SphereSphere(a.asSphere, b.asSphere);
    return a.box ? SphereBox(b.asSphere, a.asBox) : SphereBox(a.asSphere, b.asBox);
}
}  // namespace

bool Physics::RegistryBefore(const Collider* a, const Collider* b) {
    uint64_t idA = a->gameObject->id(), idB = b->gameObject->id();
    return idA != idB ? idA < idB : a->arrival_ < b->arrival_;
}

void Physics::ProcessTriggers() {
    // Scratch buffers live across frames so that a frame allocates nothing once they have grown.
    struct Entered {
        Collider* trigger;
        Collider* other;
        std::pair<uint64_t, uint64_t> key;
    };
    // The colliders of shown objects that carry a tag (every one, for the empty tag).
    struct Partners {
        std::string tag;
        uint64_t version = 0;
        std::vector<Collider*> colliders;
    };
    static std::vector<Collider*> triggers;
    static std::vector<Partners> partnersByTag;
    static uint64_t triggersVersion = 0;
    static std::vector<Placed> placed;
    static std::vector<std::pair<uint64_t, uint64_t>> now;
    static std::vector<Entered> entered;
    static uint32_t pass = 0;

    // The shown triggers, and the colliders of each tag, are gathered again only after the shown
    // list or a trigger's setting has changed; what may change without that (a collider switched
    // off, an object moved to another layer) is asked of each one as it is met.
    const std::vector<Collider*>& shown = Shown();
    if (triggersVersion != listsVersion_) {
        triggersVersion = listsVersion_;
        triggers.clear();
        for (Collider* c : shown) {
            if (c->isTrigger_) triggers.push_back(c);
        }
    }
    auto partnersOf = [&](const std::string& wanted) -> const std::vector<Collider*>& {
        Partners* entry = nullptr;
        for (Partners& p : partnersByTag) {
            if (p.tag == wanted) entry = &p;
        }
        if (entry == nullptr) entry = &partnersByTag.emplace_back(Partners{wanted, 0, {}});
        if (entry->version != listsVersion_) {
            entry->version = listsVersion_;
            entry->colliders.clear();
            for (Collider* c : shown) {
                if (wanted.empty() || c->gameObject->tag() == wanted) entry->colliders.push_back(c);
            }
        }
        if constexpr (kCheckCaches) {
            std::vector<Collider*> fresh;
            for (Collider* c : shown)
                if (wanted.empty() || c->gameObject->tag() == wanted) fresh.push_back(c);
            CheckCache(fresh == entry->colliders, "the trigger pass's colliders of a tag");
        }
        return entry->colliders;
    };
    if constexpr (kCheckCaches) {
        std::vector<Collider*> fresh;
        for (Collider* c : shown)
            if (c->isTrigger_) fresh.push_back(c);
        CheckCache(fresh == triggers, "the trigger pass's shown triggers");
    }

    // Most frames show no trigger at all: they are told apart before anything else is done.
    auto firstLive = std::find_if(triggers.begin(), triggers.end(), WorldEligible);
    if (firstLive == triggers.end()) {
        overlapping_.clear();
        return;
    }
    // Each collider is placed in the world once per pass, and only when a pair needs it.
    if (++pass == 0) pass = 1;  // 0 is what an unplaced collider holds
    placed.clear();
    // By slot, not by reference: placing another may move the list.
    auto slotOf = [&](Collider* c) -> size_t {
        if (c->placedPass_ != pass) {
            c->placedPass_ = pass;
            c->placedSlot_ = static_cast<uint32_t>(placed.size());
            placed.push_back(Place(c));
        }
        return c->placedSlot_;
    };
    auto wasOverlapping = [](const std::pair<uint64_t, uint64_t>& key) {
        return std::binary_search(overlapping_.begin(), overlapping_.end(), key);
    };
    now.clear();
    entered.clear();
    for (auto at = firstLive; at != triggers.end(); ++at) {
        Collider* trigger = *at;
        if (!WorldEligible(trigger)) continue;
        for (Collider* other : partnersOf(trigger->triggerTag_)) {
            if (other->gameObject == trigger->gameObject || !WorldEligible(other)) continue;
            // That pair was seen from the other side.
            if (other->isTrigger_ && RegistryBefore(other, trigger)) continue;
            size_t triggerSlot = slotOf(trigger);
            size_t otherSlot = slotOf(other);
            if (!PlacedOverlap(placed[triggerSlot], placed[otherSlot])) continue;
            uint64_t a = trigger->gameObject->id(), b = other->gameObject->id();
            std::pair<uint64_t, uint64_t> key{std::min(a, b), std::max(a, b)};
            // Objects with several colliders meet once.
            if (std::find(now.begin(), now.end(), key) != now.end()) continue;
            now.push_back(key);
            if (!wasOverlapping(key)) entered.push_back({trigger, other, key});
        }
    }
    std::sort(now.begin(), now.end());
    overlapping_.swap(now);
    for (const Entered& e : entered) {
        if (!WorldEligible(e.trigger) || !WorldEligible(e.other)) {
            // An earlier handler took one away: it has not entered yet.
            auto at = std::lower_bound(overlapping_.begin(), overlapping_.end(), e.key);
            if (at != overlapping_.end() && *at == e.key) overlapping_.erase(at);
            continue;
        }
        SendTriggerEnter(e.trigger->gameObject, e.other);
        SendTriggerEnter(e.other->gameObject, e.trigger);
    }
}

Collider::~Collider() {
    Physics::Unregister(this);
}

void Collider::SetTrigger(bool on) {
    isTrigger_ = on;
    Physics::TriggerSettingsChanged();
}

void Collider::SetTriggerTag(std::string tag) {
    triggerTag_ = std::move(tag);
    Physics::TriggerSettingsChanged();
}

std::vector<Collider*>& Physics::Colliders() {
    static auto* colliders = new std::vector<Collider*>();
    return *colliders;
}

std::vector<Collider*>& Physics::Shown() {
    static auto* shown = new std::vector<Collider*>();
    return *shown;
}

void Physics::Track(Collider* collider) {
    const GameObject* object = collider->gameObject;
    bool shown = object->activeInHierarchy() && !object->destroyed();
    if (shown == collider->shown_) return;
    collider->shown_ = shown;
    std::vector<Collider*>& list = Shown();
    auto at = std::lower_bound(list.begin(), list.end(), collider, RegistryBefore);
    if (shown) {
        list.insert(at, collider);
    } else if (at != list.end() && *at == collider) {
        list.erase(at);
    }
    ++listsVersion_;
}

void Physics::Register(Collider* collider) {
    std::vector<Collider*>& colliders = Colliders();
    collider->arrival_ = nextArrival_++;
    // Keyed by the object's id (then arrival), which is creation order.
    uint64_t id = collider->gameObject->id();
    auto at = std::upper_bound(colliders.begin(), colliders.end(), id,
                               [](uint64_t key, const Collider* c) { return key < c->gameObject->id(); });
    colliders.insert(at, collider);
    Track(collider);
}

void Physics::Unregister(Collider* collider) {
    std::vector<Collider*>& colliders = Colliders();
    auto it = std::find(colliders.begin(), colliders.end(), collider);
    if (it != colliders.end()) colliders.erase(it);
    if (collider->shown_) {
        std::vector<Collider*>& shown = Shown();
        shown.erase(std::find(shown.begin(), shown.end(), collider));
        collider->shown_ = false;
        ++listsVersion_;
    }
}

bool Physics::IsRegistered(const Collider* collider, uint64_t objectId) {
    const std::vector<Collider*>& colliders = Colliders();
    auto it = std::lower_bound(colliders.begin(), colliders.end(), objectId,
                               [](const Collider* c, uint64_t key) { return c->gameObject->id() < key; });
    for (; it != colliders.end() && (*it)->gameObject->id() == objectId; ++it) {
        if (*it == collider) return true;
    }
    return false;
}

void Physics::ObjectChanged(const GameObject* object) {
    // The object's colliders stand together in the registry, which is kept by object id.
    std::vector<Collider*>& colliders = Colliders();
    auto it = std::lower_bound(colliders.begin(), colliders.end(), object->id(),
                               [](const Collider* c, uint64_t key) { return c->gameObject->id() < key; });
    for (; it != colliders.end() && (*it)->gameObject == object; ++it) Track(*it);
}

void Physics::Reset() {
    overlapping_.clear();
    ++listsVersion_;
}

}  // namespace qm
