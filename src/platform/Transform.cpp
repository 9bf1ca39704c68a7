#include "platform/Transform.h"

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace qm {

Transform& Component::transform() const {
    return gameObject->transform;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject->parent();
    return p ? &p->transform : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition + localRotation * (localScale * local);
    if (Transform* up = parent()) return up->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = world;
    if (Transform* up = parent()) inParent = up->InverseTransformPoint(world);
    Vector3 v = glm::inverse(localRotation) * (inParent - localPosition);
    auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    return {v.x / safe(localScale.x), v.y / safe(localScale.y), v.z / safe(localScale.z)};
}

Vector3 Transform::position() const {
    if (Transform* up = parent()) return up->TransformPoint(localPosition);
    return localPosition;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* up = parent()) {
        localPosition = up->InverseTransformPoint(world);
    } else {
        localPosition = world;
    }
}

Quaternion Transform::rotation() const {
    if (Transform* up = parent()) return up->rotation() * localRotation;
    return localRotation;
}

void Transform::SetRotation(Quaternion world) {
    if (Transform* up = parent()) {
        localRotation = glm::inverse(up->rotation()) * world;
    } else {
        localRotation = world;
    }
}

Vector3 Transform::eulerAngles() const {
    return Math::EulerAngles(rotation());
}

Vector3 Transform::lossyScale() const {
    if (Transform* up = parent()) return up->lossyScale() * localScale;
    return localScale;
}

}  // namespace qm
