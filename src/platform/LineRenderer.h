#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace qm {

// A line through world points, drawn on the ground under everything else: a road, a path. Its end
// may carry a mark (where the line leads out), in its own colour.
class LineRenderer : public Component {
public:
    std::vector<Vector3> points;  ///< world positions, in order
    float width = 0.5f;           ///< world units
    Color color = Color::White();
    bool endMark = false;
    Color endColor = Color::White();
    std::string endText;  ///< a few words beside the end mark, in its colour, when not empty
};

}  // namespace qm
