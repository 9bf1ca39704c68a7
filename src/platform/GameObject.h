#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace qm {

class Behaviour;
class GameObject;

namespace Layer {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
}  // namespace Layer

// A template ("prefab"): builds an object tree and returns its root.
using Template = std::function<GameObject*()>;

// A scene object: a name, a tag, a place in the hierarchy and the components that give it behaviour.
// Objects are owned by the engine; Destroy() removes one (and its children) at the end of the frame.
class GameObject {
public:
    // Makes an object under parent (or at the scene's root). While a scene or template is being
    // built, the new object stays dormant until the whole tree is wired, so Awake sees its fields.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Copies a template under parent at a world position and rotation.
    static GameObject* Instantiate(const Template& prefab, GameObject* parent, Vector3 position,
                                   Quaternion rotation = Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    static void Destroy(GameObject* object);
    // Keeps a root object across scene changes.
    static void DontDestroyOnLoad(GameObject* object);

    // The first active object of that name or path of names ("_uiDeckInfo/0"), or null.
    static GameObject* Find(const std::string& name);
    // True when the object's name, with its parents' names before it, ends with this path of names
    // separated by '/' ("FIRE/ELEMENTAL_UPGRADE"); a plain name matches the object's own name.
    bool MatchesPath(std::string_view path) const;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    // Through a setter: the trigger pass files colliders by their object's tag.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    int layer = 0;  ///< Layer::UI objects live on the 720 x 1280 screen; others in the world
    Transform transform{this};

    void SetActive(bool active);
    // Hides and shows the object, so that whatever it plays on showing starts over.
    void ShowAgain() {
        SetActive(false);
        SetActive(true);
    }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }
    uint64_t id() const { return id_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& childName) const;  ///< direct child by name

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    // A component as T, or null. A final T is matched by its exact type, which costs far less than
    // a cast that fails.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c != nullptr && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }

    // Every component of type T on this object, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) found.push_back(t);
        }
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) out.push_back(t);
        }
        for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }  ///< in the order added

private:
    friend class Engine;
    friend class Behaviour;
    GameObject(std::string objectName, uint64_t objectId);

    void AttachComponent(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable for the subtree after its activeInHierarchy changed.
    void PropagateActivation(bool nowActive);

    uint64_t id_;
    // Recomputes activeInHierarchy_ for this object and everything under it.
    void RefreshActiveInHierarchy();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  ///< kept current on every SetActive and SetParent: asked every frame
    bool live_ = false;       ///< wired and awake-able; false while its scene or template is being built
    bool destroyed_ = false;  ///< Destroy() was called; gone at the end of the frame
    bool released_ = false;   ///< torn down: freed when the pass of destroys ends
    bool persistent_ = false;
    std::string tag_ = "Untagged";
    int colliderCount_ = 0;  ///< Physics hears of its showing and hiding only when it has some
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
};

}  // namespace qm
