#include "platform/Transform.h"

#include <cstdint>
#include <cstring>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace qm {

namespace {

// Containers are only moved, never turned or scaled. Through them the general formulas reduce to
// sums and differences of positions, save that a -0 may come out as +0 or the other way; the short
// ways below are taken only where they give the same bits (no -0 in what goes in), so no battle can
// tell them from the long way.
uint32_t Bits(float f) {
    // memcpy rather than std::bit_cast, which the browser build's library lacks.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

constexpr uint32_t kNegativeZero = 0x80000000u;
constexpr uint32_t kOne = 0x3f800000u;

bool HasNegativeZero(Vector3 v) {
    return (Bits(v.x) == kNegativeZero) || (Bits(v.y) == kNegativeZero) || (Bits(v.z) == kNegativeZero);
}

bool HasNegativeZero(Quaternion q) {
    return (Bits(q.w) == kNegativeZero) || (Bits(q.x) == kNegativeZero) || (Bits(q.y) == kNegativeZero) ||
           (Bits(q.z) == kNegativeZero);
}

bool IsUnturned(const Transform& t) {
    const Quaternion& r = t.localRotation;
    return (Bits(r.x) | Bits(r.y) | Bits(r.z)) == 0u && Bits(r.w) == kOne;
}

// This transform and every one above it turned by exactly (1, +0, +0, +0).
bool IsUnturnedChain(const Transform* t) {
    for (; t != nullptr; t = t->parent()) {
        if (!IsUnturned(*t)) return false;
    }
    return true;
}

// Unturned, of scale 1 and placed without a -0. A step through such a transform is exact either
// way, so each level of a chain may take its own way.
bool IsMovedOnly(const Transform& t) {
    const Vector3& s = t.localScale;
    bool unscaled = (Bits(s.x) == kOne) && (Bits(s.y) == kOne) && (Bits(s.z) == kOne);
    return unscaled && IsUnturned(t) && !HasNegativeZero(t.localPosition);
}

}  // namespace

Transform& Component::transform() const {
    return gameObject->transform;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Adding a position without a -0 leaves no -0 behind, and the long way differs from the sum only
    // in the sign of a zero that goes in: the two agree at every level.
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (IsMovedOnly(*t)) {
            local = t->localPosition + local;
        } else {
            local = t->localPosition + t->localRotation * (t->localScale * local);
        }
    }
    return local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* up = parent();
    Vector3 inParent = up != nullptr ? up->InverseTransformPoint(world) : world;
    if (!HasNegativeZero(inParent) && IsMovedOnly(*this)) return inParent - localPosition;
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
    if (!HasNegativeZero(localRotation) && IsUnturnedChain(up)) return localRotation;
    return up->rotation() * localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* up = parent();
    if (up == nullptr || (!HasNegativeZero(world) && IsUnturnedChain(up))) {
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
