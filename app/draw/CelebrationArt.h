#pragma once

#include "draw/DrawList.h"
#include "draw/SpriteArt.h"
#include "platform/MathTypes.h"

namespace qm::draw {

// What goes with a picture the player has earned (a Celebration): it grows in over a build-up with
// light gathering round it, overshoots as rays and sparks burst out in its colour, and settles with
// nothing behind it. The higher the tier (1 to 4), the more rays and sparks. In target pixels.
class CelebrationArt {
public:
    static constexpr float kBuildUp = 0.38f;  ///< of the whole, before the burst

    explicit CelebrationArt(SpriteArt& art) : art_(art) {}

    // The picture's scale at that point of the celebration (0 to 1).
    static float ScaleAt(float progress);
    // The light behind the picture, around centre, for a picture of that half size.
    void Behind(Point centre, float size, Color color, int tier, float progress, float now);

private:
    SpriteArt& art_;
};

}  // namespace qm::draw
