#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace qm {

// A picture from a sprite atlas, drawn width x height screen units, optionally only partly filled
// (health and mana bars, gauges, the loading bar).
class Sprite final : public Component {
public:
    std::string atlas;
    std::string spriteName;
    Color color = Color::White();
    int width = 100;
    int height = 100;
    // Drawing order only (touches go by collider depth): the object's window is drawn at the highest
    // depth shown in it, so a toast that takes no touches can still be drawn over the popups.
    int depth = 0;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is no number at all reads as empty.
    void SetFillAmount(float value);

    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    void SetDimensions(int w, int h) {
        width = w;
        height = h;
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace qm
