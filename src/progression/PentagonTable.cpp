/*
 * Turns the decimal digits of an item number into its two bonus values; both formulas read digits
 * through GetDigit, whose -1 for a missing digit makes them return 0.
 */
#include "progression/PentagonTable.h"

#include <string>

namespace qm {

float PentagonTable::GetPentaOptionValue(int _index) {
    // Damage, attack speed, critical chance, critical damage, skill damage, boss damage.
    static constexpr float kBase[6] = {7.0f, 4.0f, 3.0f, 13.0f, 15.0f, 15.0f};
    int option = GetDigit(_index, 2);
    int tier = GetDigit(_index, 1);
    if (option < 1 || option > 6 || tier < 0) return 0.0f;
    // Index 234 has tier 3 and option 4, so the bonus is 13 x 3 = 39.
    return kBase[option - 1] * static_cast<float>(tier);
}

float PentagonTable::GetPentaSetOptionValue(int _index) {
    int tier = GetDigit(_index, 1);
    if (tier < 0) return 0.0f;
    return static_cast<float>(5 * tier + 5);
}

int PentagonTable::GetDigit(int _index, int position) {
    std::string text = std::to_string(_index);
    if (position < 0 || position >= static_cast<int>(text.size())) return -1;
    char c = text[static_cast<size_t>(position)];
    if (c < '0' || c > '9') return -1;
    return c - '0';
}

}  // namespace qm
