#pragma once

#include <cmath>
#include <vector>

#include "draw/DrawList.h"

namespace qm::draw {

inline constexpr float kPi = 3.14159265f;

// The corners of a regular polygon around centre, the first at angle turn (screen y grows down).
inline std::vector<Point> RegularPolygon(Point centre, float radius, int sides, float turn) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i) {
        float a = turn + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
    }
    return points;
}

// A star of `tips` points, alternating outer and inner radius, the first point straight up.
inline std::vector<Point> Star(Point centre, float outer, float inner, int tips) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back({centre.x + r * std::cos(a), centre.y - r * std::sin(a)});
    }
    return points;
}

}  // namespace qm::draw
