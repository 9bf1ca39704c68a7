#include "shell/ExtraTexts.h"

#include "progression/UserInfo.h"

namespace qm {

namespace {

struct Pair {
    const char* korean;
    const char* english;
};

constexpr Pair kTexts[ExtraTexts::kCount] = {
    {"일시 정지", "Paused"},
    {"계속", "Resume"},
    {"소환 확률: 종류마다 1/8 (12.5%)", "Summon odds: 1 in 8 per kind (12.5%)"},
    {"피해량", "Damage"},
    {"유닛별", "By unit"},
    {"속성별", "By element"},
    {"나", "Me"},
    {"상대", "AI"},
    {"운", "Luck"},
    {"최고 유닛", "Top units"},
};

}  // namespace

const char* ExtraTexts::Get(Id id) {
    if (id < 0 || id >= kCount) return "";
    const Pair& pair = kTexts[id];
    return UserInfo::m_szUserLanguage == "Korean" ? pair.korean : pair.english;
}

}  // namespace qm
