#pragma once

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
// The rotation that turns +z onto forward, keeping up as the vertical.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0.0f, 1.0f, 0.0f});
Vector3 EulerAngles(Quaternion q);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
// The normalised linear blend of two rotations (the shorter way round), t kept within 0..1; cheaper
// than a spherical blend and not the same path.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
float Distance(Vector3 a, Vector3 b);

// Equal to the bit, signs of zero and NaNs included: what a pure function may be asked only once for.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Math
}  // namespace qm
