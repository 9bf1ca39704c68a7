/*
 * Turns world positions into local ones by undoing each parent's placement, outermost first, and
 * gives world rotation as Euler angles.
 */
#include "platform/Transform.h"

namespace qm {

using TransformBits::HasNegativeZero;
using TransformBits::IsMovedOnly;

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* up = parent();
    Vector3 inParent = up != nullptr ? up->InverseTransformPoint(world) : world;
    if (!HasNegativeZero(inParent) && IsMovedOnly(*this)) return inParent - localPosition;
    Vector3 v = glm::inverse(localRotation) * (inParent - localPosition);
    // A scale of 0 cannot be divided out, so that axis is divided by 1: 5 stays 5 instead of
    // becoming infinite.
    auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    return {v.x / safe(localScale.x), v.y / safe(localScale.y), v.z / safe(localScale.z)};
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* up = parent()) {
        localPosition = up->InverseTransformPoint(world);
    } else {
        localPosition = world;
    }
}

Vector3 Transform::eulerAngles() const {
    return Math::EulerAngles(rotation());
}

}  // namespace qm
