/*
 * Draws the computer opponent's name and level into static fields, so both stay readable after the
 * object whose Awake drew them is gone.
 */
#include "shell/CommonInfo_AI.h"

#include "platform/Random.h"
#include "progression/UIPlayerInfo.h"
#include "services/Utility.h"

namespace qm {

const std::array<std::string, CommonInfo_AI::kTableSize> CommonInfo_AI::GetNickNameTable = {
    "Player#", "NAMOO",      "나무",   "KAKA",       "앙띠",     "ASDQZZ",   "DOEEE",    "DDDDDQ", "CSDMVD",
    "따이",    "포포포",     "MAXIM",  "이W",        "rnrnzhjs", "궁수s",    "식빵",     "KEVIN",  "NADA",
    "우무",    "디펜스장인", "KOOW",   "RDRDd",      "대장부",   "댜장",     "지누",     "MARK",   "DAEJANG",
    "로Ol",    "포켓몬",     "PK",     "MARINE",     "ZZDADQ",   "GOD",      "DDIDDI",   "DDEDDE", "도로시",
    "ZONE",    "まりりん",   "みづき", "灰色の少年", "ふわりん", "もちりん", "はるみ",   "BAD",    "lOl",
    "TT",      "OTL",        "STARR",  "BJ",         "TOTO",     "mmmmmm",   "위드커피", "PEE",    "MORY",
    "ZZZZZZ",  "ZCSD",       "HOHO",   "ZIP",        "KOKOKO"};

void CommonInfo_AI::InitMatchingUser() {
    // About 70 names in 100 are generated from the prefix; the rest come whole from the table.
    if (Utility::bProbability(70)) {
        // A digit 1 to 8 and six more: always seven digits.
        m_MatchingNickName = GetNickNameTable[0] + std::to_string(Random::Range(1, 9)) +
                             std::to_string(Random::Range(100000, 999999));
    } else {
        // The upper bound is excluded, so this draws 1 to 58 and skips the prefix at entry 0.
        m_MatchingNickName = GetNickNameTable[static_cast<size_t>(Random::Range(1, kTableSize))];
    }

    const int level = UIPlayerInfo::PLAYER_LEVEL();
    // Level 7 gives 2 to 12, so the subtraction cannot fall below 1; lower levels draw 1 to 4
    // instead.
    int matched = level >= 7 ? level + Random::Range(-5, 6) : Random::Range(1, 5);
    // Caps the top: level 97 with +5 makes 102 and becomes 99.
    if (matched > 98) matched = 99;
    m_iMatchingLevel = matched;
}

}  // namespace qm
