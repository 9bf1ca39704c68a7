#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace qm {

// The values the game itself stores under the number keys of the player record. Where the game
// indexes a table or does sums with a stored value, one outside its range (an edited or damaged
// record) counts as the nearest end of the range, and sums stop at the ends of int instead of
// wrapping; every value the game can store itself reads as it is.
class RecordBounds {
public:
    struct Range {
        int lowest;
        int highest;
        constexpr int Clamp(int value) const { return std::clamp(value, lowest, highest); }
    };

    static constexpr Range kFlag{0, 1};
    // Gems, rune stones, experience, rank points, keys, co-op battles: from 0, without a top.
    static constexpr Range kCount{0, std::numeric_limits<int>::max()};
    static constexpr Range kPlayerLevel{0, 60};    ///< 0 is what a record without the key reads
    static constexpr Range kRankRewards{0, 17};    ///< rank rewards claimed, one per rank threshold
    static constexpr float kLongestWait = 600.0f;  ///< seconds a free reward's timer starts from

    // The range of an int key of the record (a rune's level runs to that rune's top level); nothing
    // for a text or float key, or a key the game does not use.
    static std::optional<Range> Of(std::string_view key);
    // A free reward's timer as read: a value that is no number is 0 (available now) and anything
    // above kLongestWait is kLongestWait; 0 or less already means available.
    static float Wait(float seconds);
    // total + change, stopping at the ends of int.
    static int Add(int total, int change);
};

}  // namespace qm
