#pragma once

#include <cstdint>
#include <cstring>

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

    // The world reads run many times a frame, so they are here for the compiler to see whole.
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

namespace TransformBits {

// Containers are only moved, never turned or scaled. Through them the general formulas reduce to
// sums and differences of positions, save that a -0 may come out as +0 or the other way; the short
// ways below are taken only where they give the same bits (no -0 in what goes in), so no battle can
// tell them from the long way.
inline uint32_t Bits(float f) {
    // memcpy rather than std::bit_cast, which the browser build's library lacks.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

constexpr uint32_t kNegativeZero = 0x80000000u;
constexpr uint32_t kOne = 0x3f800000u;

inline bool HasNegativeZero(Vector3 v) {
    return (Bits(v.x) == kNegativeZero) || (Bits(v.y) == kNegativeZero) || (Bits(v.z) == kNegativeZero);
}

inline bool HasNegativeZero(Quaternion q) {
    return (Bits(q.w) == kNegativeZero) || (Bits(q.x) == kNegativeZero) || (Bits(q.y) == kNegativeZero) ||
           (Bits(q.z) == kNegativeZero);
}

inline bool IsUnturned(const Transform& t) {
    const Quaternion& r = t.localRotation;
    return (Bits(r.x) | Bits(r.y) | Bits(r.z)) == 0u && Bits(r.w) == kOne;
}

// This transform and every one above it turned by exactly (1, +0, +0, +0).
inline bool IsUnturnedChain(const Transform* t) {
    for (; t != nullptr; t = t->parent()) {
        if (!IsUnturned(*t)) return false;
    }
    return true;
}

// Unturned, of scale 1 and placed without a -0. A step through such a transform is exact either
// way, so each level of a chain may take its own way.
inline bool IsMovedOnly(const Transform& t) {
    const Vector3& s = t.localScale;
    bool unscaled = (Bits(s.x) == kOne) && (Bits(s.y) == kOne) && (Bits(s.z) == kOne);
    return unscaled && IsUnturned(t) && !HasNegativeZero(t.localPosition);
}

}  // namespace TransformBits

inline Vector3 Transform::TransformPoint(Vector3 local) const {
    // Adding a position without a -0 leaves no -0 behind, and the long way differs from the sum only
    // in the sign of a zero that goes in: the two agree at every level.
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (TransformBits::IsMovedOnly(*t)) {
            local = t->localPosition + local;
        } else {
            local = t->localPosition + t->localRotation * (t->localScale * local);
        }
    }
    return local;
}

inline Vector3 Transform::position() const {
    if (Transform* up = parent()) return up->TransformPoint(localPosition);
    return localPosition;
}

inline Quaternion Transform::rotation() const {
    Transform* up = parent();
    if (up == nullptr) return localRotation;
    if (!TransformBits::HasNegativeZero(localRotation) && TransformBits::IsUnturnedChain(up))
        return localRotation;
    return up->rotation() * localRotation;
}

inline void Transform::SetRotation(Quaternion world) {
    Transform* up = parent();
    if (up == nullptr || (!TransformBits::HasNegativeZero(world) && TransformBits::IsUnturnedChain(up))) {
        localRotation = world;
    } else {
        localRotation = glm::inverse(up->rotation()) * world;
    }
}

inline Vector3 Transform::lossyScale() const {
    if (Transform* up = parent()) return up->lossyScale() * localScale;
    return localScale;
}

}  // namespace qm
