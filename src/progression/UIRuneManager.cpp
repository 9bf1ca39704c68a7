/*
 * Holds the rune rules and carries out upgrades and resets. Runes are addressed by an index of ten
 * times the kind digit plus the option number, and m_iRuneLevel is the working copy of the levels
 * that prices, texts and buttons read. SetRuneLevel changes that copy and the record together.
 * SetRuneData turns the levels into the two option tables, so it has to run after levels change
 * before those tables follow. Upgrade and reset group payment and level changes in one transaction
 * and redraw the buttons after the commit.
 */
#include "progression/UIRuneManager.h"

#include <cmath>
#include <string>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/FloatText.h"
#include "progression/Global.h"
#include "progression/RecordBounds.h"
#include "progression/RecordReload.h"
#include "progression/UIRuneInfo.h"
#include "progression/UIRunePopupInfo.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/GlobalToast.h"
#include "shell/Sound_EffectManager.h"
#include "shell/UIManager.h"

namespace qm {
namespace {

// Kind digits 1-4 are the archers, 6-9 the wizards; 5 names no unit, so 51-56 are no runes.
bool IsRuneOptionIndex(int n) {
    // 34 splits into kind 3 and option 4 and is a rune; 47 fails on option 7, and a negative
    // number fails on the kind.
    const int kind = n / 10;
    const int option = n % 10;
    return kind >= 1 && kind <= 9 && kind != 5 && option >= 1 && option <= 6;
}

using LevelWriter = void (*)(int);

struct RuneKey {
    int index;
    LevelWriter write;
};

// Each accessor name has a reading and a writing overload; the cast picks the writing one. The
// table comes from the same number list as the accessors, so the two cannot drift apart.
#define QM_RUNE_KEY(nn) RuneKey{nn, static_cast<LevelWriter>(&UIRuneManager::RUNE_LEVEL_##nn)},
const RuneKey kRuneKeys[] = {QM_RUNE_NUMBERS(QM_RUNE_KEY)};
#undef QM_RUNE_KEY

// Spreads six values, one per option number, over the index table: 23 takes element 2, as 13 and
// 63 do. Indexes that name no rune keep 0.
std::array<int, 100> ByOption(const std::array<int, 6>& perOption) {
    std::array<int, 100> table{};
    for (int index = 0; index < 100; ++index) {
        if (IsRuneOptionIndex(index))
            table[static_cast<size_t>(index)] = perOption[static_cast<size_t>(index % 10 - 1)];
    }
    return table;
}

// How the popup words a rune's bonus: the text number, and the increase per level as opening,
// step and closing.
struct RuneWording {
    int textNumber;
    const char* opening;
    float step;
    const char* closing;
};

// The steps repeat the growth per level in GetAbilityValue and must be changed together with it.
// Only option 5 differs by kind, which is why it falls through to the second switch.
RuneWording WordingOf(int index) {
    switch (index % 10) {
        case 1:
            return {11, "(+", 3.0f, "%)"};
        case 2:
            return {14, "(+", 1.0f, ")"};
        case 3:
            return {7, "(+", 3.0f, "%)"};
        case 4:
            return {15, "(-", 2.0f, ")"};
        case 6:
            return {17, "(+", 5.0f, "%)"};
        default:
            break;
    }
    switch (index) {
        case 15:
            return {16, "(+", 0.5f, "sec)"};
        case 25:
            return {18, "(+", 20.0f, "%)"};
        case 45:
            return {20, "(+", 1.0f, ")"};
        default:
            return {19, "(+", 10.0f, "%)"};  // the hit area of archer fire and every wizard
    }
}

int MaxLevel(int index) {
    if (index < 0 || index >= static_cast<int>(UIRuneManager::RUNE_MAX_LEVEL.size())) return 0;
    return UIRuneManager::RUNE_MAX_LEVEL[static_cast<size_t>(index)];
}

void Toast(int textNumber) {
    GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(textNumber), "");
}

}  // namespace

// Options 1 to 4 go up to level 5, options 5 and 6 only to level 2.
const std::array<int, 100> UIRuneManager::RUNE_MAX_LEVEL = ByOption({5, 5, 5, 5, 2, 2});
const std::array<int, 100> UIRuneManager::RUNE_START_PRICE = ByOption({5, 10, 15, 20, 30, 40});

int UIRuneManager::Temp_GetRuneLevel(int n) {
    if (!IsRuneOptionIndex(n)) return 0;
    // A level above the top (an edited record) counts as the top, on the screen, in the battle and
    // in a reset's refund.
    return RecordBounds::Range{0, MaxLevel(n)}.Clamp(PlayerPrefs::GetInt("RUNE_LEVEL_" + std::to_string(n)));
}

bool UIRuneManager::IsRuneIndex(int _index) {
    return IsRuneOptionIndex(_index);
}

int UIRuneManager::GetRuneLevel(int _index) {
    if (_index < 0 || _index >= static_cast<int>(std::size(m_iRuneLevel))) return 0;
    return m_iRuneLevel[_index];
}

// Within the array's range the working copy is set even for an index that names no rune; such an
// index finds no writer below, so no record is touched.
void UIRuneManager::SetRuneLevel(int _index, int _level) {
    if (_index < 0 || _index >= static_cast<int>(std::size(m_iRuneLevel))) return;
    m_iRuneLevel[_index] = _level;
    for (const RuneKey& key : kRuneKeys) {
        if (key.index == _index) key.write(_level);
    }
}

// The first level costs the start price, later ones half of it, rounded up, plus a step that grows
// with the level. For rune 11 the start is 5 and the half 3, so levels 1 to 5 cost 5, 4, 4, 5 and
// 6.
int UIRuneManager::GetRuneUpgradePrice(int _index, int _level) {
    if (_index < 0 || _index >= static_cast<int>(RUNE_START_PRICE.size())) return 0;
    int start = RUNE_START_PRICE[static_cast<size_t>(_index)];
    if (_level <= 0) return start;
    int half = static_cast<int>(std::ceil(static_cast<float>(start) * 0.5f));
    int step = static_cast<int>(std::ceil(static_cast<float>(_level - 1) * 0.25f * static_cast<float>(half)));
    // At level 1 the factor _level - 1 is 0, so without this floor the second level would cost the
    // bare half.
    if (step < 1) step = 1;
    return half + step;
}

// The second parameter is one less than the rune level whose bonus is wanted. Rune 11 at level 1
// is asked for with 0 and gives 8; at level 5 it is asked for with 4 and gives 20.
float UIRuneManager::GetAbilityValue(int _index, int level) {
    if (level < 0 || !IsRuneOptionIndex(_index)) return 0.0f;
    const int k = level;
    switch (_index % 10) {
        case 1:
            return static_cast<float>(8 + 3 * k);
        case 2:
            return static_cast<float>(1 + k);
        case 3:
            return static_cast<float>(5 + 3 * k);
        case 4:
            // The one option with a negative bonus, growing downwards: -3 at level 1, -11 at level
            // 5.
            return static_cast<float>(-3 - 2 * k);
        case 6:
            return static_cast<float>(5 + 5 * k);
        default:
            break;
    }
    switch (_index) {
        case 15:
            return 1.0f + 0.5f * static_cast<float>(k);  // seconds of freezing
        case 25:
            return static_cast<float>(30 + 20 * k);
        case 45:
            return static_cast<float>(1 + k);
        default:
            return static_cast<float>(20 + 10 * k);
    }
}

void UIRuneManager::SetRuneData() {
    constexpr int kSize = static_cast<int>(std::size(m_fRuneOptionValue));
    for (int i = 0; i < kSize; ++i) {
        int level = GetRuneLevel(i);
        m_fRuneOptionValue[i] = GetAbilityValue(i, level - 1);
        // Archer runes sit 50 below the wizard runes of the same element; 49 + 50 is past the table.
        if (i <= 48) {
            // The value is worked out for the mirrored index, not copied, because option 5 differs
            // by kind. Rune 65 at level 2 gives the player 30, but the computer side's entry 15
            // gets 1.5.
            m_fRuneOptionValue_AI[i + 50] = GetAbilityValue(i + 50, level - 1);
        } else if (i >= 50) {
            m_fRuneOptionValue_AI[i - 50] = GetAbilityValue(i - 50, level - 1);
        }
    }
}

bool UIRuneManager::PossibleCheck(int _index) {
    switch (_index) {
        case 11:
        case 21:
        case 31:
        case 41:
        case 61:
        case 71:
        case 81:
        case 91:
            return true;
        default:
            // Rune 12 asks for a level in 11, rune 13 for one in 12. This does not test whether
            // the index is a rune: 17 would pass once 16 has a level, so SetUpgrade checks that
            // separately.
            return GetRuneLevel(_index - 1) > 0;
    }
}

std::string UIRuneManager::GetAbilityText(int _index) {
    std::string text;
    if (IsRuneOptionIndex(_index)) {
        // Passing the current level, not level - 1, yields the bonus of the next level. Rune 11 at
        // level 1 gives 11, where its present bonus is 8.
        float next = GetAbilityValue(_index, GetRuneLevel(_index));
        text = Cs_Localization_UITEXT::GetGameText(WordingOf(_index).textNumber, FloatText::Shortest(next));
    }
    return text + "[FFD100]" + GetAbilityIncreaseText(_index);
}

std::string UIRuneManager::GetAbilityIncreaseText(int _index) {
    int level = GetRuneLevel(_index);
    std::string text;
    // At level 0 there is no bonus to add to yet, so no step is shown.
    if (level > 0 && IsRuneOptionIndex(_index)) {
        RuneWording wording = WordingOf(_index);
        text = wording.opening + FloatText::Shortest(wording.step) + wording.closing;
    }
    // Replaces the step at the top level. An index that names no rune has top level 0 and so ends
    // up here as well.
    if (level >= MaxLevel(_index)) text = "(MAX)";
    return text;
}

void UIRuneManager::InitRune() {
    const Color grey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    for (int index = 0; index < static_cast<int>(_uiRuneInfo.size()); ++index) {
        UIRuneInfo* button = _uiRuneInfo[static_cast<size_t>(index)];
        if (button == nullptr) continue;
        int level = GetRuneLevel(index);
        Color tint = level <= 0 ? grey : Color::White();
        // A rune that can be bought is white even before its first level; only a levelled one glows.
        if (PossibleCheck(index)) tint = Color::White();
        if (button->sprite_IconBG != nullptr) button->sprite_IconBG->color = tint;
        if (button->sprite_Icon != nullptr) button->sprite_Icon->color = tint;
        if (button->lbl_RuneLevel != nullptr) {
            button->lbl_RuneLevel->color = tint;
            button->lbl_RuneLevel->SetText(std::to_string(level) + "/" + std::to_string(MaxLevel(index)));
        }
        if (button->g_EnableGlow != nullptr) button->g_EnableGlow->SetActive(level > 0);
    }
}

void UIRuneManager::SetUpgrade() {
    // Opened before the payment, so that the stones and the new level are committed together.
    PlayerPrefs::Transaction action;
    int index = m_iCurrentSelectRune;
    // The popup covers the button of a locked rune; a press that reaches here anyway (a script,
    // the keyboard) gets the same answer: nothing.
    if (!IsRuneOptionIndex(index) || !PossibleCheck(index)) return;
    int level = GetRuneLevel(index);
    if (level >= MaxLevel(index)) {
        Toast(1);
        return;
    }
    int price = GetRuneUpgradePrice(index, level);
    if (Global::MY_RUNESTONE() < price) {
        Toast(13);
        return;
    }
    // Checked before anything changes: without the keeper no stones can be taken, so no level may
    // be given.
    if (CommonInfo::_incetance == nullptr) {
        Debug::LogWarning("No currency keeper in the scene; the rune upgrade is not taken");
        return;
    }
    CommonInfo::_incetance->SetRuneStone(-price);
    SetRuneLevel(index, level + 1);
    if (!action.Commit()) {
        // The buttons are redrawn after the reload so that they show the levels it leaves. The
        // popup stays open, as it is closed only after a successful commit.
        RecordReload::AfterFailedAction();
        InitRune();
        return;
    }
    InitRune();
    Sound_EffectManager::Play(&Sound_EffectManager::_UpgradeRune);
    if (_uiRunePopupInfo != nullptr) _uiRunePopupInfo->gameObject->SetActive(false);
}

void UIRuneManager::ResetRune() {
    PlayerPrefs::Transaction action;
    if (Global::MY_JEWEL() < 50) {
        Toast(3);
        return;
    }
    if (CommonInfo::_incetance == nullptr) {
        Debug::LogWarning("No currency keeper in the scene; the rune reset is not taken");
        return;
    }
    CommonInfo::_incetance->SetJewel(-50);
    // Has to be worked out before the loop below, since it is derived from the levels that the
    // loop sets to 0.
    int refund = GetRuneRefund();
    for (int index = 0; index < static_cast<int>(_uiRuneInfo.size()); ++index) {
        // Only runes with a button are reset, the same set that GetRuneRefund counts; the two
        // conditions must stay in step, or levels would vanish unpaid or be refunded and kept.
        if (_uiRuneInfo[static_cast<size_t>(index)] != nullptr && GetRuneLevel(index) > 0)
            SetRuneLevel(index, 0);
    }
    CommonInfo::_incetance->SetRuneStone(refund);
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        InitRune();
        return;
    }
    InitRune();
    if (UIManager::_incetance != nullptr && UIManager::_incetance->g_RuneResetPopup != nullptr) {
        UIManager::_incetance->g_RuneResetPopup->SetActive(false);
    }
}

// Nothing records what was paid: the refund adds up today's prices for the levels from 0 to one
// below the current one. Rune 11 at level 3 returns 5 + 4 + 4 = 13. A change to the price formula
// therefore also changes the refund for levels bought earlier.
int UIRuneManager::GetRuneRefund() const {
    int refund = 0;
    for (int index = 0; index < static_cast<int>(_uiRuneInfo.size()); ++index) {
        if (_uiRuneInfo[static_cast<size_t>(index)] == nullptr) continue;
        for (int paid = 0; paid < GetRuneLevel(index); ++paid) refund += GetRuneUpgradePrice(index, paid);
    }
    return refund;
}

// The two lists share the screen, so showing one hides the other. Either may be absent.
void UIRuneManager::InitList_ARCHER() {
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
    if (RuneList_ARCHER != nullptr) RuneList_ARCHER->SetActive(true);
    if (RuneList_WIZARD != nullptr) RuneList_WIZARD->SetActive(false);
}

void UIRuneManager::InitList_WIZARD() {
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
    if (RuneList_WIZARD != nullptr) RuneList_WIZARD->SetActive(true);
    if (RuneList_ARCHER != nullptr) RuneList_ARCHER->SetActive(false);
}

}  // namespace qm
