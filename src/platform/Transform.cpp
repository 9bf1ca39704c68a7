#include "platform/Transform.h"

#include <bit>
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace qm {

namespace {

// Containers sit at the origin unturned and unscaled. Through them the general formulas give back
// their input exactly, save that a -0 may come out as +0; the short ways below are taken only where
// they give the same bits (no -0 in the input), so no battle can tell them from the long way.
bool IsPositiveZero(float f) {
    return std::bit_cast<uint32_t>(f) == 0u;
}

bool HasNegativeZero(Vector3 v) {
    return (v.x == 0.0f && std::signbit(v.x)) || (v.y == 0.0f && std::signbit(v.y)) ||
           (v.z == 0.0f && std::signbit(v.z));
}

bool HasNegativeZero(Quaternion q) {
    return (q.w == 0.0f && std::signbit(q.w)) || (q.x == 0.0f && std::signbit(q.x)) ||
           (q.y == 0.0f && std::signbit(q.y)) || (q.z == 0.0f && std::signbit(q.z));
}

// This transform and every one above it: at +0, turned by exactly (1, +0, +0, +0), of scale 1.
bool IsIdentityChain(const Transform* t) {
    for (; t != nullptr; t = t->parent()) {
        const Vector3& p = t->localPosition;
        const Quaternion& r = t->localRotation;
        const Vector3& s = t->localScale;
        if (!IsPositiveZero(p.x) || !IsPositiveZero(p.y) || !IsPositiveZero(p.z)) return false;
        if (r.w != 1.0f || !IsPositiveZero(r.x) || !IsPositiveZero(r.y) || !IsPositiveZero(r.z)) return false;
        if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) return false;
    }
    return true;
}

}  // namespace

Transform& Component::transform() const {
    return gameObject->transform;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject->parent();
    return p ? &p->transform : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Adding +0 turns a -0 into +0, as the long way does.
    if (IsIdentityChain(this)) return local + Vector3{0.0f, 0.0f, 0.0f};
    Vector3 p = localPosition + localRotation * (localScale * local);
    if (Transform* up = parent()) return up->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    if (!HasNegativeZero(world) && IsIdentityChain(this)) return world;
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
    Transform* up = parent();
    if (up == nullptr) return localRotation;
    if (!HasNegativeZero(localRotation) && IsIdentityChain(up)) return localRotation;
    return up->rotation() * localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* up = parent();
    if (up == nullptr || (!HasNegativeZero(world) && IsIdentityChain(up))) {
        localRotation = world;
    } else {
        localRotation = glm::inverse(up->rotation()) * world;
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
