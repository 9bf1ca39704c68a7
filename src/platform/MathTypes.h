#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qm {

// The battle lies on the x-z ground plane with y up; +z is forward.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
    static Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};

namespace Math {

inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees (applied z, then x, then y).
Quaternion Euler(float x, float y, float z);
Vector3 EulerAngles(Quaternion q);

// The turning maths runs many times a frame; here, in the header, the compiler sees it whole where
// it is used. Each is the same sum wherever it is compiled (no fused or reordered float operations).

// The rotation that turns +z onto forward, keeping up as the vertical.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = {0.0f, 1.0f, 0.0f}) {
    // glm's length and normalize, with each square root taken once for both: the same bits.
    const float forwardLength = std::sqrt(glm::dot(forward, forward));
    if (forwardLength < 1e-6f) return kIdentity;
    Vector3 f = forward * (1.0f / forwardLength);
    Vector3 r = glm::cross(up, f);
    float rightLength = std::sqrt(glm::dot(r, r));
    if (rightLength < 1e-6f) {
        r = glm::cross(Vector3{1, 0, 0}, f);
        rightLength = std::sqrt(glm::dot(r, r));
    }
    r = r * (1.0f / rightLength);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// The normalised linear blend of two rotations (the shorter way round), t kept within 0..1; cheaper
// than a spherical blend and not the same path.
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion blend{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                     a.z + (b.z - a.z) * t};
    float length = glm::length(blend);
    return length > 0.0f ? blend / length : kIdentity;
}

inline float Distance(Vector3 a, Vector3 b) {
    return glm::length(b - a);
}

// Equal to the bit, signs of zero and NaNs included: what a pure function may be asked only once for.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Math
}  // namespace qm
