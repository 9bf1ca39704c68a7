/*
 * Converts between world points and virtual screen points for an orthographic view, and keeps the
 * main camera slot. The two point conversions are inverses, so a change to the scale or the axes
 * in one must be made in the other.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/UIRoot.h"

namespace qm {

void Camera::Awake() {
    if (main == nullptr && gameObject->tag() == "MainCamera") main = this;
}

void Camera::OnDestroy() {
    // No other living camera takes over; the slot stays empty until another tagged camera awakes.
    if (main == this) main = nullptr;
}

float Camera::HalfWidth() const {
    // Keeps the screen's proportions: a size of 5 on 720 x 1280 gives 5 * 720 / 1280 = 2.8125.
    return orthographicSize * UIRoot::kWidth / UIRoot::kHeight;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return Ray(onNearPlane, transform().rotation() * Vector3{0.0f, 0.0f, 1.0f});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Quaternion rotation = transform().rotation();
    Vector3 offset = world - transform().position();
    float right = glm::dot(offset, rotation * Vector3{1.0f, 0.0f, 0.0f});
    float up = glm::dot(offset, rotation * Vector3{0.0f, 1.0f, 0.0f});
    float depth = glm::dot(offset, rotation * Vector3{0.0f, 0.0f, 1.0f});
    float halfScreenWidth = UIRoot::kWidth * 0.5f;
    float halfScreenHeight = UIRoot::kHeight * 0.5f;
    // With a size of 5, a point 5 units above the view's centre lands at 640 + 5 / 5 * 640 = 1280,
    // the top edge.
    return {halfScreenWidth + right / HalfWidth() * halfScreenWidth,
            halfScreenHeight + up / orthographicSize * halfScreenHeight, depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Quaternion rotation = transform().rotation();
    float halfScreenWidth = UIRoot::kWidth * 0.5f;
    float halfScreenHeight = UIRoot::kHeight * 0.5f;
    float right = (screen.x - halfScreenWidth) / halfScreenWidth * HalfWidth();
    float up = (screen.y - halfScreenHeight) / halfScreenHeight * orthographicSize;
    return transform().position() + rotation * Vector3{right, up, screen.z};
}

}  // namespace qm
