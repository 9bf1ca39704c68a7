#pragma once

namespace qm {

class GameObject;
class Transform;

// Anything attached to a scene object. Owned by its object.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;
    Transform& transform() const;
};

}  // namespace qm
