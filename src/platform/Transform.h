#pragma once

#include "platform/MathTypes.h"

namespace qm {

class GameObject;

// Placement of an object relative to its parent; world values go through the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}

    GameObject* const gameObject;
    Vector3 localPosition{0.0f, 0.0f, 0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3{0.0f, 0.0f, 1.0f}; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return up_; }

private:
    friend class GameObject;
    // The parent object's transform, kept by GameObject::SetParent: world values walk this chain
    // many times a frame.
    Transform* up_ = nullptr;
};

}  // namespace qm
