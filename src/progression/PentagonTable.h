#pragma once

namespace qm {

// The two value formulas of a penta item, read from the digits of its penta index: kind digit,
// tier, option number.
class PentagonTable {
public:
    // The option's bonus: its base times the tier; 0 for an option number outside 1 to 6.
    static float GetPentaOptionValue(int _index);
    // The set bonus shown for six matching items: 5 x tier + 5.
    static float GetPentaSetOptionValue(int _index);

    // Digit `position` (0 first) of the index's decimal text, or -1 where the text has no digit
    // there, so a short or negative number reads as no digit rather than out of bounds.
    static int GetDigit(int _index, int position);
};

}  // namespace qm
