#include "progression/Global.h"

#include "battle/BattlePause.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "progression/PentagonData.h"
#include "progression/RecordBounds.h"
#include "progression/UILevelReward.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRuneManager.h"

namespace qm {

void Global::Awake() {
    // Only a record that holds nothing is new: a started one whose marker row reads as absent
    // (damaged) keeps every value it has.
    if (PlayerPrefs::IsEmpty()) WriteFirstRunValues();
    // Read after the first-run write, so a new record starts here with 600 seconds on each timer.
    m_fFreePentaBoxReaminTime = FREE_PENTA_TIME();
    m_fFreeKeyReaminTime = FREE_KEY_TIME();
    LoadArrays();
}

void Global::WriteFirstRunValues() {
    // Once the record holds anything, Awake no longer calls this function, so the values belong
    // together in one transaction.
    PlayerPrefs::Transaction firstRun;
    NEW_PLAYER_01(1);
    // The two numbers are joined as text, not added: 3 and 123456 give Player#3123456.
    const int first = Random::Range(1, 9);
    const int rest = Random::Range(100000, 999999);
    PLAYER_NICKNAME("Player#" + std::to_string(first) + std::to_string(rest));
    UIPlayerInfo::PLAYER_LEVEL(1);
    UIPlayerInfo::PLAYER_EXP(0);
    MY_JEWEL(0);
    MY_RUNESTONE(0);
    FREE_PENTA_TIME(600.0f);
    FREE_KEY_TIME(600.0f);
}

void Global::LoadArrays() {
    // Entry 0 has no key and loads as empty; inventory positions count from 1.
    for (int i = 0; i < 61; ++i)
        PentagonData::m_Pentagon_InvenData[i] = PentagonData::Temp_GetPentagonData(i);
    for (int i = 0; i < 7; ++i) {
        PentagonData::m_Pentagon_EquipData[i] = PentagonData::Temp_GetPentagonEquipData(i);
    }
    for (int i = 0; i < 13; ++i) {
        UILevelReward::m_iLevelRewardBasic[i] = UILevelReward::Temp_GetReward_BASIC(i);
        UILevelReward::m_iLevelRewardSpecial[i] = UILevelReward::Temp_GetReward_SPECIAL(i);
    }
    for (int i = 0; i < 100; ++i) UIRuneManager::m_iRuneLevel[i] = UIRuneManager::Temp_GetRuneLevel(i);
}

void Global::Update() {
    CoroutineUpdate();
}

void Global::CoroutineUpdate() {
    // The routine counts down once and ends after its single wait, so a new one is started every
    // frame.
    StartCoroutine(_CoroutineUpdate());
}

bool Global::ShownFrameEnds() {
    // A battle at 2x or 3x runs that many fixed frames per frame shown, and a paused one steps on with
    // its time standing still. The timers count whole shown frames, as at 1x: a third of a frame taken
    // off 600 s in floats would come off short.
    shownFramePart_ += 1.0 / BattlePause::StepsPerFrame();
    if (shownFramePart_ < 1.0 - 1e-9) return false;
    shownFramePart_ = 0.0;
    return true;
}

Routine Global::_CoroutineUpdate() {
    if (!ShownFrameEnds()) co_return;
    const float played = Time::unscaledDeltaTime;
    // A timer may stand a little below 0 for one frame before it is put at 0.
    if (m_fFreePentaBoxReaminTime > 0.0f) {
        m_fFreePentaBoxReaminTime -= played;
    } else {
        m_fFreePentaBoxReaminTime = 0.0f;
    }
    if (m_fFreeKeyReaminTime > 0.0f) {
        m_fFreeKeyReaminTime -= played;
    } else {
        m_fFreeKeyReaminTime = 0.0f;
    }
    currentTime += played;
    if (currentTime >= kSaveInterval) {
        currentTime = 0.0f;
        // Both timers in one transaction: one sync instead of two in this frame.
        PlayerPrefs::Transaction save;
        FREE_PENTA_TIME(m_fFreePentaBoxReaminTime);
        FREE_KEY_TIME(m_fFreeKeyReaminTime);
    }
    co_await NextFrame{};
}

int Global::NEW_PLAYER_01() {
    return PlayerPrefs::GetInt("NEW_PLAYER_01");
}
void Global::NEW_PLAYER_01(int value) {
    PlayerPrefs::SetInt("NEW_PLAYER_01", value);
}
std::string Global::PLAYER_NICKNAME() {
    return PlayerPrefs::GetString("PLAYER_NICKNAME");
}
void Global::PLAYER_NICKNAME(const std::string& value) {
    PlayerPrefs::SetString("PLAYER_NICKNAME", value);
}
int Global::NICK_CHANGE_COUNT() {
    return PlayerPrefs::GetInt("NICK_CHANGE_COUNT");
}
void Global::NICK_CHANGE_COUNT(int value) {
    PlayerPrefs::SetInt("NICK_CHANGE_COUNT", value);
}
int Global::MY_JEWEL() {
    return PlayerPrefs::GetInt("MY_JEWEL");
}
void Global::MY_JEWEL(int value) {
    PlayerPrefs::SetInt("MY_JEWEL", value);
}
int Global::MY_RUNESTONE() {
    return PlayerPrefs::GetInt("MY_RUNESTONE");
}
void Global::MY_RUNESTONE(int value) {
    PlayerPrefs::SetInt("MY_RUNESTONE", value);
}
float Global::FREE_PENTA_TIME() {
    // Bounded on reading only: the setter stores the value as given, and the bound applies when
    // Awake loads the timer.
    return RecordBounds::Wait(PlayerPrefs::GetFloat("FREE_PENTA_TIME"));
}
void Global::FREE_PENTA_TIME(float value) {
    PlayerPrefs::SetFloat("FREE_PENTA_TIME", value);
}
float Global::FREE_KEY_TIME() {
    return RecordBounds::Wait(PlayerPrefs::GetFloat("FREE_KEY_TIME"));
}
void Global::FREE_KEY_TIME(float value) {
    PlayerPrefs::SetFloat("FREE_KEY_TIME", value);
}
// The three _CHK values and NICK_CHANGE_COUNT get no first-run value; until they are first set
// they read as whatever PlayerPrefs::GetInt gives for an absent key.
int Global::BGM_CHK() {
    return PlayerPrefs::GetInt("BGM_CHK");
}
void Global::BGM_CHK(int value) {
    PlayerPrefs::SetInt("BGM_CHK", value);
}
int Global::SFX_CHK() {
    return PlayerPrefs::GetInt("SFX_CHK");
}
void Global::SFX_CHK(int value) {
    PlayerPrefs::SetInt("SFX_CHK", value);
}
int Global::VIBRATION_CHK() {
    return PlayerPrefs::GetInt("VIBRATION_CHK");
}
void Global::VIBRATION_CHK(int value) {
    PlayerPrefs::SetInt("VIBRATION_CHK", value);
}

}  // namespace qm
