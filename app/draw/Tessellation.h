#pragma once

#include <vector>

#include "draw/DrawList.h"

namespace qm::draw {

// A list's shapes as triangles (three vertices each) in the target's pixels, for a front-end that
// fills triangles (SDL's geometry on the desktop, WebGL in a page). Circles and corners get as many
// sides as their size in pixels calls for. Texts make no triangles. `origin` is where the virtual
// screen's top-left corner lies in the target.
void AddTriangles(const DrawList& list, const Item& item, Point origin, std::vector<Vertex>& out);

}  // namespace qm::draw
