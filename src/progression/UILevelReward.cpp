/*
 * Runs the level reward track: draws its twelve rows, pays claims and keeps a claim flag per step
 * and track. Each flag lives twice, in a static array that the drawing and the claim check read,
 * and under a numbered key in the store. SetReward_BASIC and SetReward_SPECIAL write both, while
 * the Temp_ readers take the stored value for filling the arrays, which has to happen before rows
 * are drawn or claims are taken. The accessors named after single keys reach the store alone.
 */
#include "progression/UILevelReward.h"

#include <cstdio>
#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/CommonInfo.h"
#include "progression/RecordBounds.h"
#include "progression/RecordReload.h"
#include "progression/UILevelRewardList.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRewardManager.h"
#include "shell/UIManager.h"

namespace qm {
namespace {

// Builds the key from the prefix and a two-digit step, so step 7 of the basic track reads
// LEVEL_REWARD_BASIC_07. A step outside 1 to 12 has no key and returns 0 without touching the
// store; a stored value outside the flag's range is clamped.
int ReadStep(const char* prefix, int n) {
    if (n < 1 || n > 12) return 0;
    char key[40];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return RecordBounds::kFlag.Clamp(PlayerPrefs::GetInt(key));
}

// Memory is written first and the store second. If the surrounding transaction then fails to
// commit, the array is ahead of the record until RecordReload reads it again. Taking the array by
// reference with its size of 13 lets the compiler refuse an array of another length.
void WriteStep(int (&flags)[13], const char* prefix, int n, int flag) {
    if (n < 0 || n > 12) return;
    flags[n] = flag;
    // Entry 0 exists in memory only, since the keys start at 01.
    if (n == 0) return;
    char key[40];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    PlayerPrefs::SetInt(key, flag);
}

// The null check lets a row lack some of its parts and still be drawn.
void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetNumber(Label* label, int value) {
    if (label != nullptr) label->SetText(std::to_string(value));
}

}  // namespace

// Reads the store, not the array; GetReward_BASIC does the opposite.
int UILevelReward::Temp_GetReward_BASIC(int n) {
    return ReadStep("LEVEL_REWARD_BASIC_", n);
}

int UILevelReward::Temp_GetReward_SPECIAL(int n) {
    return ReadStep("LEVEL_REWARD_SPECIAL_", n);
}

// Answers from memory, so it is only as current as the last load or SetReward_BASIC. Step 0 is
// accepted and gives the unused entry.
int UILevelReward::GetReward_BASIC(int _step) {
    return _step >= 0 && _step <= STEP_COUNT ? m_iLevelRewardBasic[_step] : 0;
}

int UILevelReward::GetReward_SPECIAL(int _step) {
    return _step >= 0 && _step <= STEP_COUNT ? m_iLevelRewardSpecial[_step] : 0;
}

// Inside a transaction, as in GetReward, the key is stored together with the other writes; the
// array changes at once.
void UILevelReward::SetReward_BASIC(int _step, int _flag) {
    WriteStep(m_iLevelRewardBasic, "LEVEL_REWARD_BASIC_", _step, _flag);
}

void UILevelReward::SetReward_SPECIAL(int _step, int _flag) {
    WriteStep(m_iLevelRewardSpecial, "LEVEL_REWARD_SPECIAL_", _step, _flag);
}

// Each row is first drawn as locked and then opened as far as the player's level and the claim
// flags allow, so it can be called again after any change. The list is indexed without a size
// check and must keep at least STEP_COUNT entries; an entry may be null and is then skipped, its
// notice included.
void UILevelReward::InitUI() {
    const int level = UIPlayerInfo::PLAYER_LEVEL();
    UIManager* ui = UIManager::_incetance;
    GameObject* notice = ui != nullptr ? ui->g_LevelRewardNotice : nullptr;
    // The notice calls the player to a window that is not open, so it is raised only while this
    // one is hidden. This method never switches it off.
    const bool windowShown = gameObject->activeInHierarchy();
    for (int row = 0; row < STEP_COUNT; ++row) {
        UILevelRewardList* list = _uiLevelRewardList[row];
        if (list == nullptr) continue;
        const int step = row + 1;
        SetNumber(list->lbl_LevelText, LEVEL_TABLE[row]);
        SetNumber(list->lbl_RewardValue_Basic, LEVEL_REWARD_BASIC[row]);
        SetNumber(list->lbl_RewardValue_Special, LEVEL_REWARD_SPECIAL[row]);
        SetActive(list->g_RewardLock_Basic, true);
        SetActive(list->g_RewardLock_Special, true);
        // At level 23 the rows for 5, 10, 15 and 20 go on to the claim check, and the row for 25
        // and those after it stay locked.
        if (level < LEVEL_TABLE[row]) continue;

        // A claimed reward keeps its lock cover, with the claimed mark over it.
        if (GetReward_BASIC(step) == 0) {
            SetActive(list->g_RewardLock_Basic, false);
            if (!windowShown) SetActive(notice, true);
        } else {
            SetActive(list->g_RewardComplete_Basic, true);
        }
        if (GetReward_SPECIAL(step) == 0) {
            SetActive(list->g_RewardLock_Special, false);
            if (!windowShown) SetActive(notice, true);
        } else {
            SetActive(list->g_RewardComplete_Special, true);
        }
    }
}

// Checks the index, the level and the flag before the first write, then sets the flag, pays,
// commits and redraws. A refused claim returns early, with nothing written to the transaction.
void UILevelReward::GetReward(int _index) {
    PlayerPrefs::Transaction action;
    // Index 7 is the basic reward of step 7. Index 107 is the special one of the same step: row 6,
    // level 35, 50 stones. Indexes 13 to 100 count as special too, but give a step of 0 or less
    // and are turned away by the next check.
    const bool special = _index > STEP_COUNT;
    const int step = special ? _index - SPECIAL_INDEX : _index;
    // Has to come before the tables are read, because step - 1 indexes them.
    if (step < 1 || step > STEP_COUNT) return;
    // The lock cover alone would let a locked reward through to any other way of pressing.
    if (UIPlayerInfo::PLAYER_LEVEL() < LEVEL_TABLE[step - 1]) return;
    // The flag comes from memory, where the first claim sets it at once, so a second press finds
    // it taken.
    if ((special ? GetReward_SPECIAL(step) : GetReward_BASIC(step)) > 0) return;

    // The flag and the stones are stored together: a claim is paid once and never lost.
    if (special) {
        SetReward_SPECIAL(step, 1);
    } else {
        SetReward_BASIC(step, 1);
    }
    const int amount = special ? LEVEL_REWARD_SPECIAL[step - 1] : LEVEL_REWARD_BASIC[step - 1];
    if (CommonInfo::_incetance != nullptr) CommonInfo::_incetance->SetRuneStone(amount);
    // The popup opens before the commit is known; RecordReload hides the reward popup again if the
    // commit fails.
    if (_uiRewardManager != nullptr)
        _uiRewardManager->ShowItemReward(UIRewardManager::ICON_RUNESTONE, amount);
    if (!action.Commit()) RecordReload::AfterFailedAction();
    // Drawn last, so that after a failed commit the rows follow the reloaded flags and not those
    // set above.
    InitUI();
}

// This and the getters after it return the stored number as it is, without the clamp that ReadStep
// applies.
int UILevelReward::LEVEL_REWARD_BASIC_01() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_01");
}
// Changes the store only. The array keeps its old flag, so InitUI and GetReward do not notice
// until the arrays are loaded again; SetReward_BASIC keeps the two in step.
void UILevelReward::LEVEL_REWARD_BASIC_01(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_01", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_02() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_02");
}
void UILevelReward::LEVEL_REWARD_BASIC_02(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_02", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_03() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_03");
}
void UILevelReward::LEVEL_REWARD_BASIC_03(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_03", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_04() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_04");
}
void UILevelReward::LEVEL_REWARD_BASIC_04(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_04", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_05() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_05");
}
void UILevelReward::LEVEL_REWARD_BASIC_05(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_05", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_06() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_06");
}
void UILevelReward::LEVEL_REWARD_BASIC_06(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_06", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_07() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_07");
}
void UILevelReward::LEVEL_REWARD_BASIC_07(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_07", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_08() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_08");
}
void UILevelReward::LEVEL_REWARD_BASIC_08(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_08", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_09() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_09");
}
void UILevelReward::LEVEL_REWARD_BASIC_09(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_09", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_10() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_10");
}
void UILevelReward::LEVEL_REWARD_BASIC_10(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_10", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_11() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_11");
}
void UILevelReward::LEVEL_REWARD_BASIC_11(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_11", value);
}
int UILevelReward::LEVEL_REWARD_BASIC_12() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_BASIC_12");
}
void UILevelReward::LEVEL_REWARD_BASIC_12(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_12", value);
}
// The special track repeats the pattern under its own prefix. These spelled-out keys must match
// the ones ReadStep and WriteStep build, or the same step would be kept in two places.
int UILevelReward::LEVEL_REWARD_SPECIAL_01() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_01");
}
// As on the basic track, m_iLevelRewardSpecial is left alone here; SetReward_SPECIAL updates both.
void UILevelReward::LEVEL_REWARD_SPECIAL_01(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_01", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_02() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_02");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_02(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_02", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_03() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_03");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_03(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_03", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_04() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_04");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_04(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_04", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_05() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_05");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_05(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_05", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_06() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_06");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_06(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_06", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_07() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_07");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_07(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_07", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_08() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_08");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_08(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_08", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_09() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_09");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_09(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_09", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_10() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_10");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_10(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_10", value);
}
int UILevelReward::LEVEL_REWARD_SPECIAL_11() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_11");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_11(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_11", value);
}
// Step 12 is the last: level 60, 70 stones. A longer track needs more than another pair of
// accessors, as the limit of 12 in ReadStep and WriteStep, the array size of 13, STEP_COUNT and
// the three tables all have to grow with it.
int UILevelReward::LEVEL_REWARD_SPECIAL_12() {
    return PlayerPrefs::GetInt("LEVEL_REWARD_SPECIAL_12");
}
void UILevelReward::LEVEL_REWARD_SPECIAL_12(int value) {
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_12", value);
}

}  // namespace qm
