#pragma once

#include <string_view>

namespace qm::draw {

// How big a front-end draws text, so that layouts (a line centred, a text shrunk into its room) are
// made once for every front-end: SDL_ttf on the desktop, the canvas's measureText in the page.
class TextMeasure {
public:
    struct Size {
        int width = 0;   ///< pixels; 0 when the text cannot be drawn
        int height = 0;  ///< the font's height, ascent plus descent
    };

    virtual ~TextMeasure() = default;
    // One line of UTF-8 text in a font of that many pixels.
    virtual Size Measure(std::string_view text, int pixels) = 0;
    // The distance from one line's top to the next one's at that size.
    virtual int LineSkip(int pixels) = 0;
};

}  // namespace qm::draw
