#include "progression/RecordKeys.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "progression/CommonInfo.h"
#include "progression/PentagonData.h"
#include "progression/PlayerTable.h"
#include "progression/UIRuneManager.h"

namespace qm {

namespace {

// Pads n to at least two digits, so 5 after "PENTAGON_SLOT_" gives "PENTAGON_SLOT_05", the
// spelling PentagonData's accessors use. The buffer holds 47 characters; snprintf cuts a longer
// key.
std::string Numbered(const char* prefix, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%02d", prefix, n);
    return text;
}

std::vector<RecordKeys::Entry> MakeTable() {
    using K = RecordKeys::Kind;
    constexpr double kCount = RecordKeys::kMostCount;
    constexpr double kSwitch = 1.0;  // 0 or 1
    // A timer stands at most one frame below 0 before it is stopped, and is never set above 600 s.
    constexpr double kTimerLowest = -1.0;
    constexpr double kTimerHighest = 600.0;
    std::vector<RecordKeys::Entry> table = {
        {"NEW_PLAYER_01", K::Int, 0, kSwitch},
        {"PLAYER_NICKNAME", K::String},
        {"NICK_CHANGE_COUNT", K::Int, 0, kSwitch},
        {"PLAYER_LEVEL", K::Int, 1, PlayerTable::kMaxLevel},
        {"PLAYER_EXP", K::Int, 0, kCount},
        {"MY_RANK_EXP", K::Int, 0, kCount},
        {"PVP_REWARD", K::Int, 0, static_cast<double>(std::size(CommonInfo::RankRewardTable))},
        {"GAMERESULT_TEAM", K::Int, 0, kCount},
        {"GAMEKEY_PVP", K::Int, 0, kCount},
        {"MY_JEWEL", K::Int, 0, kCount},
        {"MY_RUNESTONE", K::Int, 0, kCount},
        {"FREE_PENTA_TIME", K::Float, kTimerLowest, kTimerHighest},
        {"FREE_KEY_TIME", K::Float, kTimerLowest, kTimerHighest},
        {"BGM_CHK", K::Int, 0, kSwitch},
        {"SFX_CHK", K::Int, 0, kSwitch},
        {"VIBRATION_CHK", K::Int, 0, kSwitch},
        {"LOGIN_INDEX", K::Int, 0, kSwitch},
        {"PENTA_BOX_OWED_01", K::Int, 0, kSwitch},
        {"PENTA_BOX_OWED_11", K::Int, 0, kSwitch},
        {"CREDITED_ORDER_IDS", K::String},
        // The battle helpers' settings.
        {"BATTLE_SPEED", K::Int, 0, 3},  // earlier builds kept the speed; read no more, still taken
        {"LANGUAGE_CHOICE", K::Int, 0, 2},
        {"HINTS_SEEN", K::Int, 0, 7},  // one bit a hint
        {"RULES_SEEN", K::Int, 0, 3},  // one bit a mode
    };
    // The game's own game services: the achievements earned and the best battles of each mode.
    for (int n = 1; n <= 5; ++n) table.push_back({Numbered("ACHIEVEMENT_", n), K::Int, 0, kSwitch});
    for (const char* mode : {"TEAM", "PVP"}) {
        for (int place = 1; place <= 3; ++place) {
            const std::string at = std::string(mode) + "_";
            table.push_back({"BEST_" + at + "STAGE_" + std::to_string(place), K::Int, 0, kCount});
            if (std::string(mode) == "PVP")
                table.push_back({"BEST_" + at + "WON_" + std::to_string(place), K::Int, 0, kSwitch});
            table.push_back({"BEST_" + at + "REPLAY_" + std::to_string(place), K::String});
        }
    }
    for (int n = 1; n <= 60; ++n) table.push_back({Numbered("PENTAGON_SLOT_", n), K::String});
    for (int n = 1; n <= 6; ++n) table.push_back({Numbered("PENTAGON_EQUIP_", n), K::String});
    // Kinds 1 to 4 are the archers' runes and 6 to 9 the wizards'; kind 5 has none.
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9}) {
        for (int option = 1; option <= 6; ++option) {
            const int index = 10 * kind + option;
            table.push_back({"RUNE_LEVEL_" + std::to_string(index), K::Int, 0,
                             static_cast<double>(UIRuneManager::RUNE_MAX_LEVEL[static_cast<size_t>(index)])});
        }
    }
    for (int n = 1; n <= 12; ++n) table.push_back({Numbered("LEVEL_REWARD_BASIC_", n), K::Int, 0, kSwitch});
    for (int n = 1; n <= 12; ++n) table.push_back({Numbered("LEVEL_REWARD_SPECIAL_", n), K::Int, 0, kSwitch});
    return table;
}

}  // namespace

const std::vector<RecordKeys::Entry>& RecordKeys::All() {
    // Built once and never changed afterwards, so the pointers Find returns into it stay valid.
    static const std::vector<Entry> table = MakeTable();
    return table;
}

const RecordKeys::Entry* RecordKeys::Find(std::string_view key) {
    for (const Entry& entry : All()) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

std::optional<RecordKeys::Kind> RecordKeys::KindOf(std::string_view key) {
    const Entry* entry = Find(key);
    if (entry == nullptr) return std::nullopt;
    return entry->kind;
}

bool RecordKeys::IsValidText(std::string_view key, const std::string& value) {
    constexpr size_t kLongestText = 256;  ///< far above any nickname or item text
    constexpr std::string_view kSlot = "PENTAGON_SLOT_";
    constexpr std::string_view kEquip = "PENTAGON_EQUIP_";
    // The credited store orders are kept one a line.
    const bool orderIds = key == "CREDITED_ORDER_IDS";
    if (value.size() > (orderIds ? kLongestOrderIds : kLongestText)) return false;
    if (key.starts_with(kSlot)) return PentagonData::IsStoredInvenText(value);
    if (key.starts_with(kEquip)) {
        const int slot = std::atoi(std::string(key.substr(kEquip.size())).c_str());
        return PentagonData::IsStoredEquipText(slot, value);
    }
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && !(orderIds && c == '\n')) || u == 0x7F) return false;
    }
    // Every order id is followed by its newline: without the last one the next id would be glued
    // onto it, and the order it ends with would no longer be known as credited.
    if (orderIds && !value.empty())
        return value.back() == '\n' && value.front() != '\n' && value.find("\n\n") == std::string::npos;
    return true;
}

}  // namespace qm
