#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Every key of the player record with the kind of value it holds: what a backup may carry.
class RecordKeys {
public:
    enum class Kind { Int, Float, String };
    // The store orders already credited, one a line, are kept up to this length, newest last.
    static constexpr size_t kLongestOrderIds = 16384;
    struct Entry {
        std::string key;
        Kind kind;
    };

    // In the order of the record's table: the single keys, the penta slots, the runes, the rewards.
    static const std::vector<Entry>& All();
    // Nothing for a key the game does not use.
    static std::optional<Kind> KindOf(std::string_view key);
    // Whether a stored value is one the game could have written (a penta text that names an item).
    static bool IsValidText(std::string_view key, const std::string& value);
};

}  // namespace qm
