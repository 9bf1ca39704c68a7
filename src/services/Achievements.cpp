/*
 * Holds the feats' texts in two languages and decides which feats a finished battle earns. Reading
 * and reporting take separate paths: Earned looks in the player's record, while Earn hands the
 * feat's number to Cs_AchievementManager and writes nothing itself. Feats count from 1, so both
 * tables are read at feat - 1.
 */
#include "services/Achievements.h"

#include <cstdio>

#include "platform/PlayerPrefs.h"
#include "progression/UserInfo.h"
#include "services/Cs_AchievementManager.h"

namespace qm {

namespace {

struct Text {
    const char* korean;
    const char* english;
};

constexpr Text kNames[Achievements::kCount] = {
    {"함께 10 스테이지", "Ten Together"},    {"첫 승리", "Duel Winner"},
    {"떠오르는 별", "Rising Star"},          {"전설의 발견", "Legendary Find"},
    {"무너지지 않는 라인", "Unbroken Line"},
};
constexpr Text kHow[Achievements::kCount] = {
    {"협동 전투에서 10 스테이지에 도달", "Reach stage 10 in a co-operative battle"},
    {"대전에서 승리", "Win a duel"},
    {"플레이어 레벨 10 달성", "Reach player level 10"},
    {"상자에서 4등급 펜타 아이템 획득", "Find a tier 4 penta item in a box"},
    {"협동 전투에서 25 스테이지에 도달", "Reach stage 25 in a co-operative battle"},
};

// 0 and 6 fail here, which keeps feat - 1 within entries 0 to 4 of both tables.
bool Valid(int feat) {
    return feat >= 1 && feat <= Achievements::kCount;
}

const char* InLanguage(const Text& text) {
    return UserInfo::m_szUserLanguage == "Korean" ? text.korean : text.english;
}

}  // namespace

std::string Achievements::Name(int feat) {
    return Valid(feat) ? InLanguage(kNames[feat - 1]) : "";
}

std::string Achievements::HowEarned(int feat) {
    return Valid(feat) ? InLanguage(kHow[feat - 1]) : "";
}

std::string Achievements::Key(int feat) {
    char key[32];
    std::snprintf(key, sizeof key, "ACHIEVEMENT_%02d", feat);
    return key;
}

bool Achievements::Earned(int feat) {
    return Valid(feat) && PlayerPrefs::GetInt(Key(feat)) == 1;
}

void Achievements::Earn(Feat feat) {
    Cs_AchievementManager::AchievementComplete(feat);
}

// The tests do not exclude one another: a co-operative battle ending at stage 30 earns both team
// feats.
void Achievements::AfterBattle(int mode, int stage, bool won) {
    if (mode == 0 && stage >= 10) Earn(TEAM_STAGE_10);
    if (mode == 0 && stage >= 25) Earn(TEAM_STAGE_25);
    if (mode == 1 && won) Earn(DUEL_WON);
}

}  // namespace qm
