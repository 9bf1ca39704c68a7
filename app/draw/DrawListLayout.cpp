/*
 * Builds one JSON text from the compiler's own sizes, offsets and enum values, so reordering a
 * field in DrawList.h changes the output with no edit here.
 */
#include "draw/DrawListLayout.h"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "draw/DrawList.h"

namespace qm::draw {

// The key strings are typed by hand, so a renamed or added field or kind must be carried over
// here.
std::string DrawListLayoutJson() {
    // An ordered_json keeps the keys as written, where plain json would sort them. Vertex nests a
    // Point, so its y adds two offsets: 0 + 4 = 4, and color follows at 8.
    const nlohmann::ordered_json layout = {
        {"item",
         {{"size", sizeof(Item)},
          {"kind", offsetof(Item, kind)},
          {"color", offsetof(Item, color)},
          {"bottom", offsetof(Item, bottom)},
          {"x", offsetof(Item, x)},
          {"y", offsetof(Item, y)},
          {"w", offsetof(Item, w)},
          {"h", offsetof(Item, h)},
          {"radius", offsetof(Item, radius)},
          {"thickness", offsetof(Item, thickness)},
          {"first", offsetof(Item, first)},
          {"count", offsetof(Item, count)}}},
        {"vertex",
         {{"size", sizeof(Vertex)},
          {"x", offsetof(Vertex, at) + offsetof(Point, x)},
          {"y", offsetof(Vertex, at) + offsetof(Point, y)},
          {"color", offsetof(Vertex, color)}}},
        {"kinds",
         {{"polygon", static_cast<uint32_t>(Kind::kPolygon)},
          {"roundRect", static_cast<uint32_t>(Kind::kRoundRect)},
          {"circle", static_cast<uint32_t>(Kind::kCircle)},
          {"ring", static_cast<uint32_t>(Kind::kRing)},
          {"text", static_cast<uint32_t>(Kind::kText)}}},
    };
    // Without an indent argument, dump gives compact text on one line.
    return layout.dump();
}

}  // namespace qm::draw
