/*
 * Converts between Euler angles, directions and quaternions, and blends vectors and rotations,
 * with no shared state. EulerAngles relies on the multiplication order in Euler, so the two must
 * change together.
 */
#include "platform/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace qm::Math {

Quaternion Euler(float x, float y, float z) {
    const Vector3 xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};
    Quaternion qx = glm::angleAxis(glm::radians(x), xAxis);
    Quaternion qy = glm::angleAxis(glm::radians(y), yAxis);
    Quaternion qz = glm::angleAxis(glm::radians(z), zAxis);
    return qy * qx * qz;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    // glm's length and normalize, with each square root taken once for both: the same bits.
    const float forwardLength = std::sqrt(glm::dot(forward, forward));
    if (forwardLength < 1e-6f) return kIdentity;
    Vector3 f = forward * (1.0f / forwardLength);
    Vector3 r = glm::cross(up, f);
    float rightLength = std::sqrt(glm::dot(r, r));
    // Forward is parallel to up, which leaves no sideways direction; the x axis stands in. Looking
    // straight up with the default up gives r = (0, 0, 1).
    if (rightLength < 1e-6f) {
        r = glm::cross(Vector3{1, 0, 0}, f);
        rightLength = std::sqrt(glm::dot(r, r));
    }
    r = r * (1.0f / rightLength);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Vector3 EulerAngles(Quaternion q) {
    // Inverse of Euler(): yaw about y, pitch about x, roll about z, in degrees 0..360.
    Vector3 f = q * Vector3{0, 0, 1};
    Vector3 u = q * Vector3{0, 1, 0};
    // Rounding can push the value just past 1, where asin gives NaN. Pitch comes out within
    // -90..90 before wrapping, so -30 is returned as 330.
    float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw = std::atan2(f.x, f.z);
    Vector3 right = q * Vector3{1, 0, 0};
    float roll = std::atan2(right.y, u.y);
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        return w < 0.0f ? w + 360.0f : w;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping one keeps the blend on the shorter way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion blend{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                     a.z + (b.z - a.z) * t};
    float length = glm::length(blend);
    // A zero blend cannot be normalised, so it becomes the identity.
    return length > 0.0f ? blend / length : kIdentity;
}

float Distance(Vector3 a, Vector3 b) {
    return glm::length(b - a);
}

}  // namespace qm::Math
