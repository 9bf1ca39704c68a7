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
    // Read many times a frame, so kept at hand rather than asked of the object.
    Transform& transform() const { return *transform_; }

private:
    friend class GameObject;
    Transform* transform_ = nullptr;  ///< the object's, set with gameObject when it is attached
};

}  // namespace qm
