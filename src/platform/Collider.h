#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace qm {

// A hit shape. Switching `enabled` off is how a touch area is turned off.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    ~Collider() override;

    const Shape shape;  ///< lets physics tell the shapes apart without a type look-up per pair

    bool enabled = true;
    Vector3 center{0.0f, 0.0f, 0.0f};  ///< offset in the object's local space

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    /// A trigger with a tag here meets only objects that carry it (a skill area meets enemies);
    /// empty, it meets every collider.
    const std::string& triggerTag() const { return triggerTag_; }
    void SetTriggerTag(std::string tag);

protected:
    explicit Collider(Shape s) : shape(s) {}

private:
    friend class Physics;
    // Set through the setters: the trigger pass keeps its lists until one of these changes.
    bool isTrigger_ = false;
    std::string triggerTag_;
    uint64_t arrival_ = 0;     ///< the order of registration, after the object's id
    bool shown_ = false;       ///< on Physics' list of colliders of shown objects
    uint32_t placedPass_ = 0;  ///< the trigger pass that last placed it in the world
    uint32_t placedSlot_ = 0;  ///< where that pass keeps its placement
};

// A box of `size` (local units, scaled by the object) around `center`. On a Layer::UI object it is
// a touch rectangle on the screen (x and y only).
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 size{1.0f, 1.0f, 1.0f};
    // UI only: where touch rectangles overlap, the higher depth takes the touch; at equal depth the
    // object made last (drawn on top) does.
    int depth = 0;
};

// A sphere of `radius` (local units, scaled by the object's largest scale) around `center`.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
};

}  // namespace qm
