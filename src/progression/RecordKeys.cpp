#include "progression/RecordKeys.h"

#include <cstdio>

#include "progression/PentagonData.h"

namespace qm {

namespace {

std::string Numbered(const char* prefix, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%02d", prefix, n);
    return text;
}

std::vector<RecordKeys::Entry> MakeTable() {
    using K = RecordKeys::Kind;
    std::vector<RecordKeys::Entry> table = {
        {"NEW_PLAYER_01", K::Int},
        {"PLAYER_NICKNAME", K::String},
        {"NICK_CHANGE_COUNT", K::Int},
        {"PLAYER_LEVEL", K::Int},
        {"PLAYER_EXP", K::Int},
        {"MY_RANK_EXP", K::Int},
        {"PVP_REWARD", K::Int},
        {"GAMERESULT_TEAM", K::Int},
        {"GAMEKEY_PVP", K::Int},
        {"MY_JEWEL", K::Int},
        {"MY_RUNESTONE", K::Int},
        {"FREE_PENTA_TIME", K::Float},
        {"FREE_KEY_TIME", K::Float},
        {"BGM_CHK", K::Int},
        {"SFX_CHK", K::Int},
        {"VIBRATION_CHK", K::Int},
        {"LOGIN_INDEX", K::Int},
        // The battle helpers' settings.
        {"BATTLE_SPEED", K::Int},
        {"LANGUAGE_CHOICE", K::Int},
        {"HINTS_SEEN", K::Int},
    };
    for (int n = 1; n <= 60; ++n) table.push_back({Numbered("PENTAGON_SLOT_", n), K::String});
    for (int n = 1; n <= 6; ++n) table.push_back({Numbered("PENTAGON_EQUIP_", n), K::String});
    // Kinds 1 to 4 are the archers' runes and 6 to 9 the wizards'; kind 5 has none.
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9}) {
        for (int option = 1; option <= 6; ++option)
            table.push_back({"RUNE_LEVEL_" + std::to_string(10 * kind + option), K::Int});
    }
    for (int n = 1; n <= 12; ++n) table.push_back({Numbered("LEVEL_REWARD_BASIC_", n), K::Int});
    for (int n = 1; n <= 12; ++n) table.push_back({Numbered("LEVEL_REWARD_SPECIAL_", n), K::Int});
    return table;
}

}  // namespace

const std::vector<RecordKeys::Entry>& RecordKeys::All() {
    static const std::vector<Entry> table = MakeTable();
    return table;
}

std::optional<RecordKeys::Kind> RecordKeys::KindOf(std::string_view key) {
    for (const Entry& entry : All()) {
        if (entry.key == key) return entry.kind;
    }
    return std::nullopt;
}

bool RecordKeys::IsValidText(std::string_view key, const std::string& value) {
    constexpr size_t kLongestText = 256;  ///< far above any nickname or item text
    if (value.size() > kLongestText) return false;
    if (value.empty()) return true;  // an empty slot
    if (key.rfind("PENTAGON_SLOT_", 0) == 0) return PentagonData::GetInvenPentaIndex(value) != 0;
    if (key.rfind("PENTAGON_EQUIP_", 0) == 0) {
        const int position = PentagonData::GetSplitPentaEquipData(value, 1);
        return PentagonData::IsPentaIndex(PentagonData::GetSplitPentaEquipData(value, 0)) && position >= 1 &&
               position <= 60;
    }
    return true;
}

}  // namespace qm
