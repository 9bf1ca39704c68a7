/*
 * Looks up a numbered text, picks its Korean or English wording and puts the caller's values into
 * it. GetGameText scans kTexts for the number and hands the chosen wording to Fill, which builds
 * the finished string. The only outside state read is the player's language, looked up afresh on
 * each call, so a changed language shows in the next text asked for.
 */
#include "shell/Cs_Localization_UITEXT.h"

#include <string_view>

#include "progression/UserInfo.h"

namespace qm {
namespace {

// "{X}" and "{Y}" mark where value01 and value02 go.
struct GameText {
    // The number callers ask for, kept in the row because the numbering has gaps: there is no 59,
    // and 73 is followed by 101, so a row's position can't stand in for it.
    int index;
    const char* korean;
    const char* english;
};

// Each number should appear once, since the search stops at the first match, and each row needs
// both wordings because Fill reads whichever is picked without a null check. The two wordings may
// place the marks differently: text 21 with "3" and "05" gives "3 min 05 sec remaining" in English
// and "3:05" after the label in Korean.
constexpr GameText kTexts[] = {
    {1, "최대 레벨입니다", "Max Level"},
    {2, "저장슬롯이 부족합니다", "Insufficient Saving slot"},
    {3, "보석이 부족합니다", "Insufficient Gem"},
    {4, "보석 {X}개를 구매하시겠습니까?", "Do you want to buy {X} Gems?"},
    {5, "열쇠가 부족합니다", "Insufficient Key"},
    {6, "보유 : {X}", "{X} owned"},
    {7, "공격력 +{X}%", "Damage +{X}%"},
    {8, "공격속도 +{X}%", "Attack speed +{X}%"},
    {9, "치명타확률 +{X}%", "Critical chance +{X}%"},
    {10, "치명타공격력 +{X}%", "Critical damage +{X}%"},
    {11, "스킬 공격력 +{X}%", "Skill damage +{X}%"},
    {12, "보스 공격력 +{X}%", "Boss damage +{X}%"},
    {13, "룬스톤이 부족합니다", "Insufficient Runestone"},
    {14, "적 처치 골드 +{X}", "Enemy kill gold +{X}"},
    {15, "스킬 발동 MP {X}", "Skill activate MP {X}"},
    {16, "빙결 지속시간 +{X}초", "Freezing duration +{X}"},
    {17, "속성 공격력 +{X}%", "Elemental damage +{X}%"},
    {18, "초 당 포이즌피해 +{X}%", "Poison damage per sec +{X}%"},
    {19, "스킬 피해범위 +{X}%", "Skill damage area +{X}%"},
    {20, "라이트닝체인 피격횟수 +{X}", "Lightning Chain hit count +{X}"},
    {21, "남은시간 {X}:{Y}", "{X} min {Y} sec remaining"},
    {22, "취소", "Cancel"},
    {23, "확인", "Confirm"},
    {24, "게임을 종료하시겠습니까?", "Do you want to quit the game?"},
    {25, "펜타 상자", "Penta Box"},
    {26, "획득 가능한 펜타 등급", "Obtainable Penta grade"},
    {27, "무료 뽑기", "Free"},
    {28, "{X}분 {Y}초 남음", "{X} min {Y} sec remaining"},
    {29, "열쇠", "Key"},
    {30, "대전모드 입장 열쇠", "Fight-mode entrance key"},
    {31, "보석", "Gem"},
    {32, "{X} 보석", "{X} Gem(s)"},
    {33, "플레이!", "Play!"},
    {34, "플레이 보상!", "Play reward!"},
    {35, "획득", "Get"},
    {36, "랭크업 보상!", "Rank up reward!"},
    {37, "아이템 획득!", "Item get!"},
    {38, "세트 효과 없음", "No set bonus"},
    {39, "문의하기", "Contact"},
    {40, "쿠폰", "Coupon"},
    {41, "획득 정보", "Penta info"},
    {42, "상점", "Shop"},
    {43, "펜타", "Penta"},
    {44, "전투", "Battle"},
    {45, "룬", "Rune"},
    {46, "옵션", "Option"},
    {47, "펜타 정보", "Penta info"},
    {48, "장착 옵션", "Equip option"},
    {49, "펜타 옵션(세트)", "Penta option(set)"},
    {50, "속성 옵션(세트)", "Elemental option(set)"},
    {51, "장착", "Equip"},
    {52, "해제", "Unequip"},
    {53, "레벨업 보상", "Levelup reward"},
    {54, "기본보상", "Standard reward"},
    {55, "레벨", "Level"},
    {56, "특별보상", "Special reward"},
    {57, "사용하실 닉네임을 입력해주세요", "Enter your nickname"},
    {58, "쿠폰번호를 입력해주세요", "Enter coupon number"},
    {60, "※ 달성레벨이 지났더라도 특별보상을\n모두 받을 수 있습니다",
     "※ Special reward can still obtainable\nafter the achievement level"},
    {61, "구매", "Buy"},
    {62, "아래 타입의 룬을 강화하시겠습니까?", "Do you want to upgrade this Rune?"},
    {63, "강화", "Upgrade"},
    {64, "모든 룬을 리셋하시겠습니까?\n모든 룬스톤은 반환됩니다",
     "Do you want to reset Runes?\nAll Runestones are returned"},
    {65, "반환 수량", "Return quantity"},
    {66, "리셋", "Reset"},
    {67, "협동 모드", "Cooperation-mode"},
    {68, "대전 모드", "Fight-mode"},
    {69, "경험치", "EXP"},
    {70, "랭크 점수", "RANK SCORE"},
    {71, "퀠마크: 랜덤디펜스", "Quellmark: Random Defence"},
    {72, "처치 획득 골드", "Enemy kill gold"},
    {73, "비용", "Price"},
    // The player record's notices.
    {101, "진행 상황이 저장되지 않고 있습니다", "Progress is not being saved"},
    {102, "진행 상황이 저장되지 않는 동안에는 구매할 수 없습니다",
     "No purchases while progress is not being saved"},
    {103, "저장된 기록을 읽을 수 없어 {X}(으)로 보관하고\n새 기록을 시작했습니다",
     "The saved record could not be read; it is kept as\n{X} and a new record was started"},
    // The game's own additions: the nickname window and the shop.
    {111, "닉네임을 입력해주세요", "Please enter a nickname"},
    {112, "지금 받을 수 있습니다", "Ready to claim"},
    // An action that could not be stored, and the boxes that wait for room or for a reward.
    {121, "저장하지 못해 아무것도 바뀌지 않았습니다", "Could not be saved; nothing has changed"},
    {122, "슬롯을 비우면 상자를 다시 드립니다", "Free a slot and the box is offered again"},
    {123, "받을 보상이 오는 중입니다", "A reward is on its way"},
};

// One pass over the pattern, so a value that itself holds a mark is shown as it stands.
std::string Fill(std::string_view pattern, const std::string& x, const std::string& y) {
    std::string out;
    // Near the end of the pattern compare takes just the characters that are left, so a short tail
    // fails to match a mark and is copied as it is, with no read past the end.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 3, "{X}") == 0) {
            out += x;
            // A mark is three characters long: two are skipped here and the third by the loop's
            // own step.
            i += 2;
        } else if (pattern.compare(i, 3, "{Y}") == 0) {
            out += y;
            i += 2;
        } else {
            // Copies one byte at a time; a multi-byte Korean character comes out whole because its
            // bytes follow one another in order.
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::string Cs_Localization_UITEXT::GetGameText(int index, const std::string& value01,
                                                const std::string& value02, const std::string& /*value03*/) {
    // Only the exact name "Korean" selects Korean; any other value, an empty one included, gives
    // English.
    const bool korean = UserInfo::m_szUserLanguage == "Korean";
    for (const GameText& text : kTexts) {
        // A value left at its default is an empty string, so its mark simply disappears: text 6
        // without a value reads " owned" in English.
        if (text.index == index) return Fill(korean ? text.korean : text.english, value01, value02);
    }
    // An unknown number gives an empty string rather than an error, so a label set from it goes
    // blank.
    return "";
}

}  // namespace qm
