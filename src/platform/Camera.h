#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"
#include "platform/Ray.h"

namespace qm {

// An orthographic view of the world filling the 720 x 1280 virtual screen (screen points as in
// UIRoot: origin bottom-left, y up). It looks along its transform's forward with its up at the top of
// the screen; the battle's camera is turned to look straight down on the x-z plane, +z up the screen.
class Camera : public Behaviour {
public:
    // The first camera tagged "MainCamera" to awake; cleared when it is destroyed. Tag the object
    // before adding the camera (or build it inside a scene), since Awake is where it claims the slot.
    static inline Camera* main = nullptr;

    float orthographicSize = 5.0f;  ///< half the view's height in world units
    float nearClipPlane = 0.3f;     ///< rays start this far in front of the camera
    float farClipPlane = 1000.0f;   ///< touches meet nothing farther than this

    void Awake() override;
    void OnDestroy() override;

    // The ray through a screen point, from the near plane along the view direction (z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    // The screen point of a world point; z is its depth in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at a screen point and a depth (z) in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

private:
    float HalfWidth() const;
};

}  // namespace qm
