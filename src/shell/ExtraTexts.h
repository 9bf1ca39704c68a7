#pragma once

namespace qm {

// The texts of the battle's helpers (pause, odds, meter, hints), which the game's own text table does
// not hold, in Korean and in English; the player's language picks one.
class ExtraTexts {
public:
    enum Id {
        PAUSED,
        RESUME,
        SUMMON_ODDS,
        METER_TITLE,
        METER_BY_UNIT,
        METER_BY_ELEMENT,
        METER_ME,
        METER_AI,
        LUCK,
        TOP_UNITS,
        kCount,
    };

    static const char* Get(Id id);
};

}  // namespace qm
