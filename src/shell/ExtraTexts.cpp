/*
 * Supplies the texts that are found by enum name instead of by number, and builds unit names out
 * of them. Get is the base: it picks the wording for the current language, and Format, KindName,
 * UnitName and Toast all take their words from it. Nothing is cached, so a change of language
 * takes effect at the next call.
 */
#include "shell/ExtraTexts.h"

#include "progression/UserInfo.h"
#include "shell/GlobalToast.h"

namespace qm {

namespace {

struct Pair {
    const char* korean;
    const char* english;
};

// Rows are found by position, so they must stand in the same order as ExtraTexts::Id; a text added
// or moved in one place has to be added or moved in the other. A missing row would still compile
// and leave null pointers at the end of the table.
constexpr Pair kTexts[ExtraTexts::kCount] = {
    {"일시 정지", "Paused"},
    {"계속", "Resume"},
    {"소환 확률: {0}종류\n각각 {0}분의 1 ({1})", "Summon odds: each of {0} kinds\n1 in {0} ({1})"},
    {"피해", "DMG"},
    {"나", "Me"},
    {"상대", "AI"},
    {"얼음", "Ice"},
    {"독", "Poison"},
    {"불", "Fire"},
    {"빛", "Light"},
    {"궁수", "archer"},
    {"마법사", "wizard"},
    {"적이", "An enemy"},
    {"보스가", "A boss"},
    {"내 라인", "your lane"},
    {"동료의 라인", "your partner's lane"},
    {"상대의 라인", "the opponent's lane"},
    {"{2} 스테이지에서 {0} {1}을 통과했습니다", "{0} got through {1} at stage {2}"},
    {"피해량: 나 {0} · 상대 {1}", "Damage: me {0} · AI {1}"},
    {"최고 유닛:\n{0}", "Top units:\n{0}"},
    {"운: 치명타 {1}번 중 {0}번 (기대 {2})", "Luck: criticals {0} of {1} (expected {2})"},
    {"소환 {0}번: 종류당 기대 {1}, 실제 {2}~{3}", "Summons {0}: each kind {1} expected, got {2} to {3}"},
    {"상자별 확률", "Odds of each box"},
    {"{0}등급 {1}개: 각각 {2} (합 {3})", "Tier {0}, {1} items: {2} each ({3} in all)"},
    {"{0}\n공격력 {1} · 공격 간격 {2}초 · 치명타 {3}%\n이번 전투: 처치 {4} · 피해 {5}",
     "{0}\nDamage {1} · attacks every {2} s · critical {3}%\nThis battle: {4} kills, {5} damage"},
    {"빈 칸이 없습니다", "The board is full"},
    {"이 속성은 최고 레벨입니다", "This element is at its top level"},
    {"Space 일시 정지 · S 속도 · D 피해량\nEsc 뒤로 · F11 전체 화면",
     "Space pause · S speed · D damage\nEsc back · F11 full screen"},
    {"아래 소환 버튼:\n골드로 무작위 유닛 배치\n눌러서 닫기",
     "Summon below:\na random unit for gold\nTap to close"},
    {"같은 유닛 위로 끌어다 놓으면\n다음 등급으로 합체\n눌러서 닫기",
     "Drag a unit onto its twin\nto merge them\nTap to close"},
    {"강화: 골드는 처치 보상,\n속성은 그 속성 피해량\n눌러서 닫기",
     "Upgrades: gold per kill,\nelement damage\nTap to close"},
    {"GO! 와 함께 전투가 시작됩니다", "The battle starts at GO!"},
    {"이 버전에서는 보석을 판매하지 않습니다", "Gems are not sold in this version"},
    {"판매 안 함", "Not sold"},
    {"가한 피해량: 속성별, 유닛별", "Damage dealt, by element and unit"},
    {"내 라인 끝", "Your lane's end"},
    {"동료 라인 끝", "Partner's end"},
    {"상대 라인 끝", "Opponent's end"},
    {"적 하나라도 라인 끝을 통과하면\n전투가 끝납니다", "One enemy through a lane's end\nends the battle"},
    {"이 전투의 리플레이를 저장하지 못했습니다", "This battle's replay could not be kept"},
    {"펜타 상자를 구매하시겠습니까?", "Buy a penta box?"},
    {"대전 열쇠를 구매하시겠습니까?", "Buy a duel key?"},
    {"가격: {0}", "Price: {0}"},
    {"업적", "Achievements"},
    {"달성", "earned"},
    {"미달성", "not yet"},
    {"최고 전투", "Best battles"},
    {"협동", "Co-op"},
    {"대전", "Duel"},
    {"{0} 스테이지", "stage {0}"},
    {"승리", "won"},
    {"패배", "lost"},
    {"리플레이 {0}", "replay {0}"},
    {"리플레이 없음", "no replay kept"},
    {"리플레이: 이 브라우저의 목록", "replay in this browser's list"},
    {"아직 없음", "none yet"},
    {"리플레이 x{0}\nEsc 키로 닫기", "Replay x{0}\nEscape closes it"},
    {"리플레이 멈춤 (스페이스)\nEsc 키로 닫기", "Replay held (Space)\nEscape closes it"},
};

}  // namespace

const char* ExtraTexts::Get(Id id) {
    // Also turns away kCount, which is one past the last row. The result is "" and not null, so
    // Format can build a string from it.
    if (id < 0 || id >= kCount) return "";
    const Pair& pair = kTexts[id];
    return UserInfo::m_szUserLanguage == "Korean" ? pair.korean : pair.english;
}

std::string ExtraTexts::Format(Id id, const std::vector<std::string>& values) {
    std::string text = Get(id);
    // Values are matched to marks by number, not by place, so each language can order them freely:
    // ENDED starts with {2} in Korean and with {0} in English. A mark without a value stays in the
    // text.
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Replaces each occurrence, as SUMMON_ODDS needs for its repeated {0}, and searches on
        // after the inserted value, so a value holding its own mark can't loop forever.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

std::string ExtraTexts::KindName(int kind) {
    const bool archer = kind >= 1 && kind <= 4;
    const bool wizard = kind >= 6 && kind <= 9;
    if (!archer && !wizard) return "";
    // Both ranges come down to 0 to 3, added to ICE below, so ICE, POISON, FIRE and LIGHT must
    // stay consecutive in the enum. Kind 3 gives 2 and "Fire archer"; kind 8 also gives 2 and
    // "Fire wizard".
    const int element = archer ? kind - 1 : kind - 6;
    return std::string(Get(static_cast<Id>(ICE + element))) + " " + Get(archer ? ARCHER : WIZARD);
}

std::string ExtraTexts::UnitName(int deck) {
    // The tens hold the kind and the last digit the grade: 32 splits into 3 and 2, "Fire archer
    // 2". Deck 50 has kind 5, which has no name, so the result is empty.
    const std::string kind = KindName(deck / 10);
    return kind.empty() ? "" : kind + " " + std::to_string(deck % 10);
}

void ExtraTexts::Toast(Id id) {
    if (GlobalToast::_instance != nullptr) GlobalToast::_instance->ShowGlobalToast(Get(id), "");
}

}  // namespace qm
