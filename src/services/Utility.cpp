#include "services/Utility.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/Random.h"

namespace qm {

namespace {

std::string Grouped(int64_t num) {
    // Work on the magnitude as unsigned so that the most negative value does not overflow.
    uint64_t magnitude = num < 0 ? 0u - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    std::string digits = std::to_string(magnitude);
    std::string text;
    if (num < 0) text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string Utility::SetComma(int num) {
    return Grouped(num);
}

std::string Utility::SetComma(long num) {
    return Grouped(static_cast<int64_t>(num));
}

std::string Utility::SetComma(long long num) {
    return Grouped(static_cast<int64_t>(num));
}

std::string Utility::SetComma(const std::string& num) {
    std::string_view text = num;
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return num;
    }

    // from_chars reads a minus but no plus, so it gets the minus back along with the digits; reading
    // the sign with the digits keeps the most negative value in range.
    const char* first = negative ? text.data() - 1 : text.data();
    const char* last = text.data() + text.size();
    int64_t value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return num;  // out of 64-bit range
    return Grouped(value);
}

bool Utility::bProbability(int Prob) {
    int draw = Random::Range(1, 101);
    return Prob >= draw;
}

}  // namespace qm
