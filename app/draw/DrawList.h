#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What one frame shows, built once from the scene's components (FrameBuilder) and turned into pixels
// by each front-end: SDL in `play` and in the offscreen pictures, the canvas in the page.
//
// Coordinates are the 720 x 1280 virtual screen, origin at its top-left corner, y growing down.
// A front-end maps them to its target as x * pixelsPerUnit + left bar, y * pixelsPerUnit + top bar.
// The list is laid out for that pixelsPerUnit (FrameBuilder::Build's, with texts measured by the
// front-end's TextMeasure): every font size is a whole number of pixels there, and thin lines stay
// at least a pixel or two wide. The first item covers the whole virtual screen; the bars beside it,
// on a target of another shape, are the front-end's own (kBarColor).
//
// Items are drawn in their order, each blended over what is already drawn (straight alpha, "source
// over"). Every struct is plain data of fixed layout (the sizes are checked below), so a page can read
// the three arrays straight from WebAssembly memory, with the offsets and kinds DrawListLayout.h
// exports:
//   Item   44 bytes: kind u32, color u8x4, bottom u8x4, x, y, w, h, radius, thickness f32, first, count u32
//   Vertex 12 bytes: x, y f32, color u8x4
//   text   UTF-8 bytes of every text item back to back (no terminators)
namespace qm::draw {

struct Point {
    float x, y;
};

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

struct Vertex {
    Point at;
    Rgba color;
};

enum class Kind : uint32_t {
    // A convex polygon: vertices [first, first + count), each with its own colour, filled as a fan
    // from the first vertex with the colours blended across each triangle. The art only shades from
    // top to bottom, so a canvas may fill it with a vertical linear gradient between the colours of its
    // topmost and its bottommost vertex (or flat, when all are equal).
    kPolygon = 0,
    // A rectangle (x, y, w, h) with round corners of `radius`, shaded from `color` at its top edge to
    // `bottom` at its bottom edge.
    kRoundRect = 1,
    // A filled circle around (x, y) of `radius` in `color`.
    kCircle = 2,
    // A circle's outline around (x, y): `radius` to its outer edge, `thickness` inwards, in `color`.
    kRing = 3,
    // One line of text, the bytes [first, first + count) of `text`, in a font of `radius` units (a
    // whole number of pixels at pixelsPerUnit). (x, y) is the top-left corner of its line: the top of
    // the font's ascent; w is its width and h the font's height (ascent plus descent), both as measured
    // by the front-end's own TextMeasure. The upper half of its height is drawn in `color`, the lower
    // half in `bottom` (a label's two-colour gradient; equal when it has none). A front-end draws it
    // at whole pixels and its natural size, so that no thin letter is lost to sampling.
    kText = 4,
};

struct Item {
    Kind kind = Kind::kPolygon;
    Rgba color{0, 0, 0, 0};
    Rgba bottom{0, 0, 0, 0};
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    float radius = 0.0f;
    float thickness = 0.0f;
    uint32_t first = 0, count = 0;
};

struct DrawList {
    float pixelsPerUnit = 1.0f;  ///< the target's pixels per virtual unit that the list was laid out for
    std::vector<Item> items;     ///< in drawing order
    std::vector<Vertex> vertices;
    std::string text;

    void Clear(float pixels) {
        pixelsPerUnit = pixels;
        items.clear();
        vertices.clear();
        text.clear();
    }
    std::string_view TextOf(const Item& item) const {
        return std::string_view(text).substr(item.first, item.count);
    }
};

static_assert(sizeof(Point) == 8 && sizeof(Rgba) == 4 && sizeof(Vertex) == 12 && sizeof(Item) == 44);

}  // namespace qm::draw
