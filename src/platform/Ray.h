#pragma once

#include "platform/MathTypes.h"

namespace qm {

class Collider;
class GameObject;

// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and meets nothing.
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards) {
        if (glm::length(towards) > 0.0f) direction = glm::normalize(towards);
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where a ray met a collider, and how far along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace qm
