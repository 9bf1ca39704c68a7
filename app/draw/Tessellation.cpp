/*
 * Turns one drawing item into coloured triangles in target pixels and appends them to the caller's
 * vector. AddTriangles picks the geometry by the item's kind, scaling by the list's pixels per
 * unit and then shifting by the origin. Circles and ring segments go through Fan, rounded
 * rectangles through RoundRect, which takes its gradient from Mix. Vertices already in the vector
 * stay untouched, so items added in order keep that order.
 */
#include "draw/Tessellation.h"

#include <algorithm>
#include <cmath>

#include "draw/Shapes.h"

namespace qm::draw {

namespace {

// Rounds to nearest: 0 to 255 at t = 0.5 gives 127.5, stored as 128. t must lie within 0 to 1 or
// the result may not fit a byte; RoundRect clamps it first.
Rgba Mix(Rgba a, Rgba b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Needs a convex outline, as each triangle starts at the first point. Comparing i + 1 with size()
// avoids size() - 1, which would wrap around on an empty vector.
void Fan(const std::vector<Point>& points, Rgba color, std::vector<Vertex>& out) {
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        out.push_back({points[0], color});
        out.push_back({points[i], color});
        out.push_back({points[i + 1], color});
    }
}

// Bands and corner fans rather than one fan: the software renderer tests every pixel of each
// triangle's bounding box, so long thin slivers from one middle point would cost several times the
// rectangle's area.
void RoundRect(const Item& item, float scale, Point origin, std::vector<Vertex>& out) {
    const float x0 = origin.x + item.x * scale, y0 = origin.y + item.y * scale;
    const float w = item.w * scale, h = item.h * scale;
    const float x1 = x0 + w, y1 = y0 + h;
    const float radius = std::clamp(item.radius * scale, 0.0f, std::min(w, h) * 0.5f);
    auto vertex = [&](float x, float y) {
        // Colour depends only on height within the whole item, so bands and corners agree where
        // they meet.
        return Vertex{{x, y}, Mix(item.color, item.bottom, std::clamp((y - y0) / h, 0.0f, 1.0f))};
    };
    auto quad = [&](float qx0, float qy0, float qx1, float qy1) {
        // Drops empty bands, such as the middle one when the radius is half the height. A
        // zero-height item also ends here, before vertex would divide by h.
        if (qx1 <= qx0 || qy1 <= qy0) return;
        Vertex p[4] = {vertex(qx0, qy0), vertex(qx1, qy0), vertex(qx1, qy1), vertex(qx0, qy1)};
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(p[i]);
    };
    if (radius < 1.0f) {
        quad(x0, y0, x1, y1);
        return;
    }
    quad(x0, y0 + radius, x1, y1 - radius);
    quad(x0 + radius, y0, x1 - radius, y0 + radius);
    quad(x0 + radius, y1 - radius, x1 - radius, y1);
    // One step per 4 pixels of radius, within limits: 20 pixels gives 5 steps, 8 gives 2, 40 is
    // held at 6.
    const int steps = std::clamp(static_cast<int>(radius / 4.0f), 2, 6);
    // The order must match the angles below: corner 0 sweeps 0 to 90 degrees at the top right, and
    // each next one a further quarter turn. The sine is subtracted because y grows downwards.
    const Point corners[4] = {{x1 - radius, y0 + radius},
                              {x0 + radius, y0 + radius},
                              {x0 + radius, y1 - radius},
                              {x1 - radius, y1 - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        Point m = corners[corner];
        for (int i = 0; i < steps; ++i) {
            float t0 =
                kPi * 0.5f * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps));
            float t1 = kPi * 0.5f *
                       (static_cast<float>(corner) + static_cast<float>(i + 1) / static_cast<float>(steps));
            out.push_back(vertex(m.x, m.y));
            out.push_back(vertex(m.x + radius * std::cos(t0), m.y - radius * std::sin(t0)));
            out.push_back(vertex(m.x + radius * std::cos(t1), m.y - radius * std::sin(t1)));
        }
    }
}

}  // namespace

void AddTriangles(const DrawList& list, const Item& item, Point origin, std::vector<Vertex>& out) {
    const float scale = list.pixelsPerUnit;
    auto pixel = [&](Point p) { return Point{origin.x + p.x * scale, origin.y + p.y * scale}; };
    switch (item.kind) {
        case Kind::kPolygon: {
            if (item.count < 3 || item.first + item.count > list.vertices.size()) return;
            const Vertex* v = list.vertices.data() + item.first;
            for (uint32_t i = 1; i + 1 < item.count; ++i) {
                // Fanned here and not through Fan, which takes a single colour, so that each
                // vertex keeps its own.
                out.push_back({pixel(v[0].at), v[0].color});
                out.push_back({pixel(v[i].at), v[i].color});
                out.push_back({pixel(v[i + 1].at), v[i + 1].color});
            }
            break;
        }
        case Kind::kRoundRect:
            RoundRect(item, scale, origin, out);
            break;
        case Kind::kCircle: {
            const float radius = item.radius * scale;
            // A radius of 30 pixels gives 24 sides; the lower limit keeps tiny circles round.
            int sides = std::clamp(static_cast<int>(radius * 0.8f), 10, 40);
            Fan(RegularPolygon(pixel({item.x, item.y}), radius, sides, 0.0f), item.color, out);
            break;
        }
        case Kind::kRing: {
            const float radius = item.radius * scale;
            int sides = std::clamp(static_cast<int>(radius * 0.8f), 12, 48);
            auto outer = RegularPolygon(pixel({item.x, item.y}), radius, sides, 0.0f);
            // A thickness of the radius or more shrinks the inner outline to the centre, giving a
            // filled disc.
            auto inner = RegularPolygon(pixel({item.x, item.y}),
                                        std::max(0.0f, radius - item.thickness * scale), sides, 0.0f);
            for (int i = 0; i < sides; ++i) {
                // The remainder joins the last side back to the first point.
                size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % sides);
                Fan({outer[a], outer[b], inner[b], inner[a]}, item.color, out);
            }
            break;
        }
        case Kind::kText:
            break;
    }
}

}  // namespace qm::draw
