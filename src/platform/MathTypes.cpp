/*
 * Converts between Euler angles in degrees and quaternions, with one rotation order both ways, so
 * angles read back describe the same rotation.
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

Vector3 EulerAngles(Quaternion q) {
    // Inverse of Euler(): yaw about y, pitch about x, roll about z, in degrees 0..360.
    Vector3 f = q * Vector3{0, 0, 1};
    Vector3 u = q * Vector3{0, 1, 0};
    // Rounding can push f.y just past 1, where asin would give NaN.
    float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw = std::atan2(f.x, f.z);
    Vector3 right = q * Vector3{1, 0, 0};
    // Both values carry a factor cos(pitch), which atan2 cancels; at pitch 90 both vanish and roll
    // is arbitrary.
    float roll = std::atan2(right.y, u.y);
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        // fmod keeps the sign, so -90 becomes 270.
        return w < 0.0f ? w + 360.0f : w;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

}  // namespace qm::Math
