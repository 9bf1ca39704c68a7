#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Every key of the player record with the kind of value it holds and the range of values the game
// can write there: what a backup may carry.
class RecordKeys {
public:
    enum class Kind { Int, Float, String };
    // The store orders already credited, one a line, are kept up to this length, newest last.
    static constexpr size_t kLongestOrderIds = 16384;
    struct Entry {
        std::string key;
        Kind kind;
        double lowest = 0.0;  ///< the range of a number; unused for a text
        double highest = 0.0;
    };

    // Counters the game only adds to (gems, stones, keys, experience, battles): far above what play
    // reaches, and far enough below the int limit that no single gain can pass it.
    static constexpr int kMostCount = 1'000'000'000;

    // In the order of the record's table: the single keys, the penta slots, the runes, the rewards.
    static const std::vector<Entry>& All();
    // Nothing for a key the game does not use.
    static const Entry* Find(std::string_view key);
    static std::optional<Kind> KindOf(std::string_view key);
    // Whether a stored text is one the game could have written and reads back as written (a penta
    // text as the start-up load takes it, a nickname without control characters).
    static bool IsValidText(std::string_view key, const std::string& value);
};

}  // namespace qm
