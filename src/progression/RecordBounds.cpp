#include "progression/RecordBounds.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "progression/CommonInfo.h"
#include "progression/PlayerTable.h"
#include "progression/RecordKeys.h"
#include "progression/UIRuneManager.h"

namespace qm {

static_assert(RecordBounds::kPlayerLevel.highest == PlayerTable::kMaxLevel);
static_assert(RecordBounds::kRankRewards.highest == static_cast<int>(std::size(CommonInfo::RankExpTable)));

std::optional<RecordBounds::Range> RecordBounds::Of(std::string_view key) {
    if (RecordKeys::KindOf(key) != RecordKeys::Kind::Int) return std::nullopt;
    struct Entry {
        std::string_view key;
        Range range;
    };
    static constexpr Entry kSingleKeys[] = {
        {"NEW_PLAYER_01", kFlag},
        {"NICK_CHANGE_COUNT", kFlag},
        {"PLAYER_LEVEL", kPlayerLevel},
        {"PLAYER_EXP", kCount},
        {"MY_RANK_EXP", kCount},
        {"PVP_REWARD", kRankRewards},
        {"GAMERESULT_TEAM", kCount},
        {"GAMEKEY_PVP", kCount},
        {"MY_JEWEL", kCount},
        {"MY_RUNESTONE", kCount},
        {"BGM_CHK", kFlag},
        {"SFX_CHK", kFlag},
        {"VIBRATION_CHK", kFlag},
        {"LOGIN_INDEX", kFlag},
        // A box paid for and not opened yet: its window stands over the shop until it is opened, so
        // the game never owes two of a kind.
        {"PENTA_BOX_OWED_01", kFlag},
        {"PENTA_BOX_OWED_11", kFlag},
        // The battle helpers' settings: a speed of 1 to 3 (0, unset, reads as 1), the device's
        // language or one of two, a bit for each hint seen.
        {"BATTLE_SPEED", Range{0, 3}},
        {"LANGUAGE_CHOICE", Range{0, 2}},
        {"HINTS_SEEN", Range{0, 7}},
        {"RULES_SEEN", Range{0, 3}},
    };
    for (const Entry& entry : kSingleKeys) {
        if (entry.key == key) return entry.range;
    }
    if (key.rfind("LEVEL_REWARD_", 0) == 0) return kFlag;
    // The game's own game services: an achievement earned or not, the best battles' stages and wins.
    if (key.rfind("ACHIEVEMENT_", 0) == 0) return kFlag;
    if (key.rfind("BEST_", 0) == 0) return key.find("_WON_") != std::string_view::npos ? kFlag : kCount;
    if (key.rfind("RUNE_LEVEL_", 0) == 0) {
        // The rune's two digits end the key.
        const int index = 10 * (key[key.size() - 2] - '0') + (key.back() - '0');
        return Range{0, UIRuneManager::RUNE_MAX_LEVEL[static_cast<size_t>(index)]};
    }
    return std::nullopt;
}

float RecordBounds::Wait(float seconds) {
    if (std::isnan(seconds)) return 0.0f;
    return std::min(seconds, kLongestWait);
}

int RecordBounds::Add(int total, int change) {
    const int64_t sum = static_cast<int64_t>(total) + change;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace qm
