#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace qm {

// A manager that lives for the whole run. The first one claims the slot and survives scene
// changes; a later one destroys itself. T names itself with `static constexpr const char* kClassName`.
template <class T>
class Singleton : public Behaviour {
public:
    static inline T* _instance = nullptr;

    // The instance; adopts an existing object of the class, or makes one named after the class.
    static T* Instance() {
        if (_instance != nullptr) return _instance;
        _instance = Engine::FindObjectOfType<T>();
        if (_instance == nullptr) {
            GameObject* object = GameObject::Create(T::kClassName);
            T* made = object->AddComponent<T>();
            _instance = made;
            GameObject::DontDestroyOnLoad(object);
            Debug::Log(std::string(T::kClassName) + " Instance Create");
        }
        return _instance;
    }

    void Awake() override { ClaimInstance(); }

    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

protected:
    // False when another instance already holds the slot: this one is then on its way out.
    bool ClaimInstance() {
        if (_instance == nullptr) {
            _instance = static_cast<T*>(this);
            GameObject::DontDestroyOnLoad(gameObject);
            return true;
        }
        if (_instance == this) return true;
        Debug::LogWarning("A singleton already exists! Destroying new one.");
        GameObject::Destroy(gameObject);
        return false;
    }
};

}  // namespace qm
