/*
 * Creates scene objects, links them into a tree, and turns changes of visibility into Awake,
 * OnEnable and OnDisable calls on their behaviours. Whether an object is active in the hierarchy
 * is cached, so SetActive and SetParent both refresh it down the subtree, but only SetActive goes
 * on to run callbacks. Objects that are not live yet are wired silently, and Engine::Awaken wakes
 * them once their tree is built. AttachComponent and PropagateActivation share two flags on each
 * behaviour, awoken_ and enabledCalled_, so that neither repeats a callback the other has made.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

namespace qm {

GameObject::GameObject(std::string objectName, uint64_t objectId)
    : name(std::move(objectName)), id_(objectId) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    GameObject* object = Engine::NewObject(std::move(name));
    // A child made under a dormant parent stays dormant too, even outside a BuildScope, so it
    // cannot wake before the rest of its tree.
    object->live_ = !Engine::Building() && (parent == nullptr || parent->live_);
    if (parent != nullptr) {
        object->layer = parent->layer;
        object->SetParent(parent, false);
    }
    return object;
}

GameObject* GameObject::Instantiate(const Template& prefab, GameObject* parent, Vector3 position,
                                    Quaternion rotation) {
    GameObject* root = nullptr;
    {
        // The scope closes before the root is parented and placed, so Awake and OnEnable see the
        // final position. In a nested build the depth is still above zero afterwards, and waking
        // is left to the outer builder.
        Engine::BuildScope building;
        root = prefab();
    }
    if (root == nullptr) return nullptr;
    if (parent != nullptr) root->SetParent(parent, false);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    if (!Engine::Building() && (parent == nullptr || parent->live_)) Engine::Awaken(root);
    return root;
}

void GameObject::Destroy(GameObject* object) {
    if (object != nullptr) Engine::QueueDestroy(object);
}

// Called on a child, this marks the root above it rather than the child itself.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    while (object != nullptr && object->parent_ != nullptr) object = object->parent_;
    if (object != nullptr) object->persistent_ = true;
}

GameObject* GameObject::Find(const std::string& name) {
    for (const auto& object : Engine::objects_) {
        if (object && !object->destroyed_ && object->activeInHierarchy() && object->MatchesPath(name)) {
            return object.get();
        }
    }
    return nullptr;
}

// Reads the path from its end while climbing the parents: for "FIRE/ELEMENTAL_UPGRADE" this object
// must be named ELEMENTAL_UPGRADE and its parent FIRE. Running out of parents before names is a
// mismatch.
bool GameObject::MatchesPath(std::string_view path) const {
    const GameObject* at = this;
    while (true) {
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (at == nullptr || at->name != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->parent_;
    }
}

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    if (colliderCount_ > 0) Physics::TriggerSettingsChanged();
}

void GameObject::RefreshActiveInHierarchy() {
    bool was = activeInHierarchy_;
    // Uses the parent's cached value, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (was != activeInHierarchy_ && colliderCount_ > 0) Physics::ObjectChanged(this);
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    // Compares the effective state: switching on an object under a hidden parent changes nothing
    // visible and runs no callbacks.
    if (live_ && !destroyed_ && wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    Vector3 worldPos = transform.position();
    Quaternion worldRot = transform.rotation();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    // The transform holds its own parent link, which must change together with parent_.
    transform.up_ = parent_ != nullptr ? &parent_->transform : nullptr;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (GameObject* child : children_) {
        if (child->name == childName && !child->destroyed_) return child;
    }
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject = this;
    component->transform_ = &transform;
    if (auto* collider = dynamic_cast<Collider*>(component.get())) {
        ++colliderCount_;
        Physics::Register(collider);
    }
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    components_.push_back(std::move(component));
    if (behaviour == nullptr) return;
    behaviours_.push_back(behaviour);
    Engine::RegisterBehaviour(behaviour);
    if (!live_ || destroyed_ || !activeInHierarchy()) return;
    // Set before the call, so that an Awake which hides and shows its own object does not run a
    // second time.
    behaviour->awoken_ = true;
    behaviour->Awake();
    // Awake may have disabled the behaviour, hidden the object or already led to OnEnable, so all
    // three are checked afresh.
    if (behaviour->enabled_ && !behaviour->enabledCalled_ && activeInHierarchy()) {
        behaviour->enabledCalled_ = true;
        Engine::BehaviourEnabled(behaviour);
        behaviour->OnEnable();
    }
}

namespace {

// The objects of a subtree that are shown (pre-order), skipping hidden branches.
void CollectActive(GameObject* object, std::vector<GameObject*>& out) {
    if (!object->activeSelf() || object->destroyed()) return;
    out.push_back(object);
    for (GameObject* child : object->children()) CollectActive(child, out);
}

// Lists reused across calls, one per nesting level (an OnEnable may show or hide more objects),
// so that showing and hiding pool copies every frame allocates nothing.
std::vector<GameObject*>& ScratchList(int depth) {
    // Each list is held by pointer, so the reference an outer call is using stays valid when a
    // deeper call grows this vector.
    static std::vector<std::unique_ptr<std::vector<GameObject*>>> lists;
    while (static_cast<int>(lists.size()) <= depth)
        lists.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& list = *lists[static_cast<size_t>(depth)];
    list.clear();
    return list;
}

}  // namespace

void GameObject::PropagateActivation(bool nowActive) {
    static int depth = 0;
    std::vector<GameObject*>& affected = ScratchList(depth);
    ++depth;
    // The object itself changed; its own activeSelf may be false when it was just hidden.
    affected.push_back(this);
    for (GameObject* child : children_) CollectActive(child, affected);
    for (GameObject* object : affected) {
        // By index: a callback may add behaviours to the object.
        for (size_t k = 0; k < object->behaviours_.size(); ++k) {
            Behaviour* b = object->behaviours_[k];
            if (nowActive) {
                // An earlier callback hid the object again, so its remaining behaviours must not
                // be enabled.
                if (!object->activeInHierarchy()) break;
                if (!b->awoken_) {
                    b->awoken_ = true;
                    b->Awake();
                }
                if (b->enabled_ && !b->enabledCalled_ && object->activeInHierarchy()) {
                    b->enabledCalled_ = true;
                    Engine::BehaviourEnabled(b);
                    b->OnEnable();
                }
            } else {
                if (b->enabledCalled_) {
                    b->enabledCalled_ = false;
                    Engine::BehaviourDisabled();
                    b->OnDisable();
                }
                // Routines stop even when OnEnable never ran for this behaviour.
                b->StopAllCoroutines();
            }
        }
    }
    --depth;
}

}  // namespace qm
