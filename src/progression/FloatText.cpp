/*
 * Converts a float to text in a stack buffer, falling back to "0" when the conversion reports an
 * error.
 */
#include "progression/FloatText.h"

#include "platform/FloatChars.h"

namespace qm {

std::string FloatText::Shortest(float value) {
    char buffer[32];
    auto [end, error] = FloatChars::ToChars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace qm
