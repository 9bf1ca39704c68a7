#include "platform/FloatChars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace qm {

namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The fewest significant digits that read back as `value` (every float needs at most 9), as a
// digit string without a point and the power of ten of its first digit. Of the decimals with that
// many digits the nearest is tried first; next to a power of two the interval that reads back is
// narrower on one side, where the nearest can miss and its neighbour hits.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char buffer[40];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        char* mark = std::strchr(buffer, 'e');
        const int nearestExponent = std::atoi(mark + 1);
        long long nearest = 0;
        for (char* c = buffer; c < mark; ++c)
            if (*c >= '0' && *c <= '9') nearest = nearest * 10 + (*c - '0');
        const int scale = nearestExponent - (precision - 1);
        for (long long mantissa : {nearest, nearest + 1, nearest - 1}) {
            std::snprintf(buffer, sizeof buffer, "%llde%d", mantissa, scale);
            if (mantissa <= 0 || std::strtof(buffer, nullptr) != value) continue;
            digits = std::to_string(mantissa);
            exponent = scale + static_cast<int>(digits.size()) - 1;
            while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
            return;
        }
    }
}

}  // namespace

std::to_chars_result FloatChars::ToChars(char* first, char* last, float value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    return Shortest(first, last, value);
#else
    return std::to_chars(first, last, value);
#endif
}

// Writes whichever of the fixed and the exponent form is shorter, the fixed one on a tie.
std::to_chars_result FloatChars::Shortest(char* first, char* last, float value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0.0f) return Put(first, last, sign + "0");

    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());

    std::string fixed;
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number is written with its exact digits, which are as many as the shortest has.
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;

    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

}  // namespace qm
