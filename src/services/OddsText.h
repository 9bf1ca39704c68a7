#pragma once

#include <string>
#include <vector>

namespace qm {

// The chances the game draws with, written out from the very tables its draws use, so that what a
// player reads and what the game does cannot disagree.
class OddsText {
public:
    struct Group {
        int tier = 0;
        int items = 0;
        int weight = 0;  ///< of each item
        int total = 0;   ///< of the whole table
    };

    // part / whole as a percentage with up to four decimals, trailing zeros dropped: "1.5625%", "12.5%".
    static std::string Percent(long long part, long long whole);
    // The box's table as runs of items of one tier and one weight, in table order.
    static std::vector<Group> BoxGroups(int boxIndex);
    // One line per group of the box ("Tier 2, 48 items: 1.25% each (60% in all)").
    static std::string BoxOdds(int boxIndex);
    // The summon slots' draw: each kind of the first row of the unit table, equally likely.
    static std::string SummonOdds();
};

}  // namespace qm
