/*
 * Draws a player panel and applies the experience and level rules. Experience is a running total
 * that a level-up does not reduce, while the level is stored separately and catches up with it.
 * SetExp adds to the total and walks the thresholds, LevelUP stores and pays one level and then
 * calls SetExp(0) again, and Draw shows the result. The opponent's panel takes its level and name
 * from CommonInfo_AI and touches no record.
 */
#include "progression/UIPlayerInfo.h"
#include "services/Achievements.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/PlayerTable.h"
#include "progression/RecordBounds.h"
#include "progression/UIGameResult.h"
#include "shell/CommonInfo_AI.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

// Clamped on reading only; the setter stores the value as it is given.
int UIPlayerInfo::PLAYER_LEVEL() {
    return RecordBounds::kPlayerLevel.Clamp(PlayerPrefs::GetInt("PLAYER_LEVEL"));
}
void UIPlayerInfo::PLAYER_LEVEL(int value) {
    PlayerPrefs::SetInt("PLAYER_LEVEL", value);
}
int UIPlayerInfo::PLAYER_EXP() {
    return RecordBounds::kCount.Clamp(PlayerPrefs::GetInt("PLAYER_EXP"));
}
void UIPlayerInfo::PLAYER_EXP(int value) {
    PlayerPrefs::SetInt("PLAYER_EXP", value);
}

void UIPlayerInfo::Start() {
    if (_playerType == PLAYER_TYPE::ME) {
        // Adding 0 still runs the threshold check, so a level that the stored experience has
        // reached but the stored level has not is paid here.
        SetExp(0);
        ShowRankIcon(tempRankIcon, CommonInfo::GetRankLevel(CommonInfo::MY_RANK_EXP()), RankIconDepth);
        if (lbl_NickName != nullptr) lbl_NickName->SetText(Global::PLAYER_NICKNAME());
        return;
    }
    const int level = CommonInfo_AI::m_iMatchingLevel;
    ShowRankIcon(tempRankIcon_AI, DrawOpponentRank(level), 0);
    if (lbl_NickName != nullptr) lbl_NickName->SetText(CommonInfo_AI::m_MatchingNickName);
    if (lbl_Level != nullptr) lbl_Level->SetText("Lv. " + std::to_string(level));
}

int UIPlayerInfo::DrawOpponentRank(int level) {
    struct Band {
        int upToLevel;
        int lowest, highest;
    };
    // The first band that fits wins, so the bands must stay in rising order. Level 15 passes over
    // the first two and takes {20, 2, 5}, a rank from 2 to 5.
    static constexpr Band kBands[] = {{5, 1, 1},  {10, 1, 3},  {20, 2, 5},
                                      {30, 3, 9}, {40, 5, 12}, {50, 6, 15}};
    for (const Band& band : kBands) {
        if (level <= band.upToLevel) return Random::Range(band.lowest, band.highest + 1);
    }
    return Random::Range(8, CommonInfo::kTopRank + 1);
}

void UIPlayerInfo::ShowRankIcon(GameObject*& slot, int rank, int depth) {
    if (slot != nullptr) GameObject::Destroy(slot);
    // The slot is a reference to the panel's own field; clearing it keeps no pointer to the
    // destroyed icon when the return below is taken.
    slot = nullptr;
    if (CommonInfo::_incetance == nullptr) return;
    const float scale = static_cast<float>(kRankIconScale);
    slot = CommonInfo::_incetance->MakeRankIcon(rank, t_RankIconParent, CommonInfo::kRankIconPosition,
                                                Vector3{scale, scale, scale}, depth);
}

void UIPlayerInfo::SetExp(int _getExp) {
    PlayerPrefs::Transaction action;
    if (PLAYER_LEVEL() >= PlayerTable::kMaxLevel) {
        // Nothing more to earn, but the panel still shows the top level.
        Draw();
        return;
    }
    PLAYER_EXP(RecordBounds::Add(PLAYER_EXP(), _getExp));
    const int exp = PLAYER_EXP();
    // The table's last entry lies past the top level: experience beyond it makes no 61st level.
    for (int level = 2; level <= PlayerTable::kMaxLevel; ++level) {
        // Level n starts at element n - 2: level 2 at element 0, level 3 at element 1.
        if (exp < PlayerTable::Exp_Table[level - 2]) continue;
        // LevelUP takes the level to store from this field, so it must be set before the call.
        Level = level;
        // Read afresh: a level-up below has already climbed through the higher thresholds, and each
        // threshold pays its level-up once.
        if (PLAYER_LEVEL() < level) LevelUP();
    }
    Draw();
}

// The level-up is one step with nothing after it, so it runs here directly and does not depend
// on the panel being shown.
void UIPlayerInfo::LevelUP() {
    // Must be stored before the SetExp(0) at the end, which would otherwise find the same level
    // unpaid and call back here without end.
    PLAYER_LEVEL(Level);
    if (Level >= 10) Achievements::Earn(Achievements::LEVEL_10);
    if (lbl_Level != nullptr) lbl_Level->SetText("Lv. " + std::to_string(Level));
    if (_uiGameResult != nullptr) {
        if (_uiGameResult->g_LevelUP != nullptr) _uiGameResult->g_LevelUP->SetActive(true);
        if (_uiGameResult->lbl_myLevel != nullptr)
            _uiGameResult->lbl_myLevel->SetText("Lv." + std::to_string(Level));
        Sound_EffectManager::Play(&Sound_EffectManager::_GetItem01);
    }
    if (CommonInfo::_incetance != nullptr) {
        CommonInfo::_incetance->SetRuneStone(2);
    } else {
        // Without the currency keeper the two stones go straight into the stored balance, so the
        // reward is not lost.
        Global::MY_RUNESTONE(RecordBounds::Add(Global::MY_RUNESTONE(), 2));
    }
    SetExp(0);
}

void UIPlayerInfo::Draw() {
    const int level = PLAYER_LEVEL();
    const int exp = PLAYER_EXP();
    if (sprite_ExpGuage != nullptr) {
        // A damaged record may read level 0; it draws as level 1.
        if (level <= 1) {
            sprite_ExpGuage->SetFillAmount(static_cast<float>(exp) /
                                           static_cast<float>(PlayerTable::Exp_Table[0]));
        } else {
            // The gauge shows progress within the level, not the total. At level 5 it runs from
            // element 3 to element 4; the top level needs the table's extra last entry as its end.
            const int from = PlayerTable::Exp_Table[level - 2];
            const int to = PlayerTable::Exp_Table[level - 1];
            sprite_ExpGuage->SetFillAmount(static_cast<float>(exp - from) / static_cast<float>(to - from));
        }
    }
    if (lbl_Level != nullptr) lbl_Level->SetText("Lv. " + std::to_string(level));
}

}  // namespace qm
