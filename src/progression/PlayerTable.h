#pragma once

namespace qm {

// The level scale.
class PlayerTable {
public:
    // The experience at which each level begins: entry k starts level k + 2 (level 1 runs from 0).
    static constexpr int Exp_Table[60] = {
        55,    165,   330,   550,   825,   1155,  1540,  1980,  2475,   3145,   3870,   4650,
        5485,  6375,  7320,  8320,  9375,  10485, 11650, 12930, 14265,  15655,  17100,  18600,
        20155, 21765, 23430, 25150, 26925, 28815, 30760, 32760, 34815,  36925,  39090,  41310,
        43585, 45915, 48300, 50800, 53355, 55965, 58630, 61350, 64125,  66955,  69840,  72780,
        75775, 78885, 82050, 85270, 88545, 91875, 95260, 98700, 102195, 105745, 109350, 113070};
    static constexpr int kMaxLevel = 60;
};

}  // namespace qm
