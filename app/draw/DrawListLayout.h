#pragma once

#include <string>

namespace qm::draw {

// The byte layout of DrawList's items and vertices and the numbers of the item kinds, as JSON, so
// that a page reading the list straight from WebAssembly memory takes them from the C++ itself:
// {"item": {"size", "kind", "color", "bottom", "x", "y", "w", "h", "radius", "thickness", "first",
// "count"}, "vertex": {"size", "x", "y", "color"}, "kinds": {"polygon", "roundRect", "circle",
// "ring", "text"}}, every offset in bytes.
std::string DrawListLayoutJson();

}  // namespace qm::draw
