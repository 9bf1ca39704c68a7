#pragma once

#include <charconv>

namespace qm {

// The shortest text that reads back as the same float, as std::to_chars writes it. Debian's
// emscripten ships a libc++ without the floating-point std::to_chars; there the stand-in below
// writes it, so a number reads the same in the browser as on the desktop.
class FloatChars {
public:
    static std::to_chars_result ToChars(char* first, char* last, float value);
    // The stand-in itself, kept callable everywhere so that it can be checked against the library.
    static std::to_chars_result Shortest(char* first, char* last, float value);
};

}  // namespace qm
