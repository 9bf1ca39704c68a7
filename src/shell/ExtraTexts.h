#pragma once

#include <string>
#include <vector>

namespace qm {

// The texts of the battle's helpers (pause, odds, meter, the result's report), which the game's own
// text table does not hold, in Korean and in English; the player's language picks one. "{0}", "{1}",
// ... in a text stand for the values given to Format.
class ExtraTexts {
public:
    enum Id {
        PAUSED,
        RESUME,
        SUMMON_ODDS,
        METER_BUTTON,
        ME,
        AI,
        ICE,
        POISON,
        FIRE,
        LIGHT,
        ARCHER,
        WIZARD,
        ENEMY,
        BOSS,
        LANE_MINE,
        LANE_PARTNER,
        LANE_OPPONENT,
        ENDED,
        DAMAGE_TOTALS,
        TOP_UNITS,
        LUCK_CRITICALS,
        LUCK_SUMMONS,
        BOX_ODDS_TITLE,
        BOX_ODDS_TIER,
        UNIT_CARD,
        BOARD_FULL,
        ELEMENT_AT_TOP,
        KEYS_HELP,
        HINT_SUMMON,
        HINT_MERGE,
        HINT_UPGRADE,
        STARTS_AT_GO,
        PACKS_NOT_SOLD,
        NOT_SOLD,
        METER_TITLE,
        END_MINE,
        END_PARTNER,
        END_OPPONENT,
        RULE_ONE_THROUGH,
        REPLAY_NOT_KEPT,
        CONFIRM_BOX,
        CONFIRM_KEY,
        PACK_PRICE,
        ACHIEVEMENTS_TITLE,
        EARNED,
        NOT_EARNED,
        BEST_BATTLES,
        BEST_TEAM,
        BEST_PVP,
        BEST_STAGE,
        DUEL_WON,
        DUEL_LOST,
        REPLAY_FILE,
        NO_REPLAY,
        REPLAY_ON_PAGE,
        NO_BATTLE_YET,
        REPLAY_SHOWN,
        REPLAY_HELD,
        kCount,
    };

    static const char* Get(Id id);
    static std::string Format(Id id, const std::vector<std::string>& values);
    // "Fire archer 2": a deck index's element, kind and grade.
    static std::string UnitName(int deck);
    // "Fire archer": a kind digit's element and kind (1 to 4 archers, 6 to 9 wizards); "" for others.
    static std::string KindName(int kind);
    // Shows the text as a toast when the game has its toast (a battle opened alone may not).
    static void Toast(Id id);
};

}  // namespace qm
