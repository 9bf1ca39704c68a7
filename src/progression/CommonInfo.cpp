/*
 * Changes the player's currencies and rank points and redraws the labels that show them. Gold is
 * held in GameManager, gems and rune stones go through Global, and rank points through
 * PlayerPrefs. Points become a rank by a table search, and the rank picks the icon template.
 * Labels may be null, in which case the amounts still change.
 */
#include "progression/CommonInfo.h"

#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/Global.h"
#include "progression/RankIcon.h"
#include "progression/RecordBounds.h"
#include "services/Utility.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void CommonInfo::Awake() {
    _incetance = this;
    if (lbl_myGold != nullptr) {
        GameManager::GameGold = DeckManager::START_GOLD;
        lbl_myGold->SetText(Utility::SetComma(GameManager::GameGold));
    }
    if (t_RankIconParent != nullptr) {
        MakeRankIcon(GetRankLevel(MY_RANK_EXP()), t_RankIconParent, kRankIconPosition,
                     Vector3{28.0f, 28.0f, 28.0f}, 2);
    }
}

void CommonInfo::OnDestroy() {
    // Clears the pointer only if it is still this object's, since another instance's Awake may
    // have replaced it.
    if (_incetance == this) _incetance = nullptr;
}

void CommonInfo::SetGold(int _gold) {
    // Added before the label check, so the amount counts even where no label shows it.
    GameManager::GameGold += _gold;
    if (lbl_myGold == nullptr) return;
    lbl_myGold->SetText(Utility::SetComma(GameManager::GameGold));
    FlashGold();
}

void CommonInfo::FlashGold() {
    if (lbl_myGold != nullptr) lbl_myGold->gameObject->ShowAgain();
}

void CommonInfo::RefuseGold() {
    FlashGold();
    Sound_EffectManager::Play(&Sound_EffectManager::_NotEnoughGold);
}

void CommonInfo::SetJewel(int _jewel) {
    Global::MY_JEWEL(RecordBounds::Add(Global::MY_JEWEL(), _jewel));
    if (lbl_myPearl != nullptr) lbl_myPearl->SetText(Utility::SetComma(Global::MY_JEWEL()));
}

void CommonInfo::SetRuneStone(int _stone) {
    Global::MY_RUNESTONE(RecordBounds::Add(Global::MY_RUNESTONE(), _stone));
    if (lbl_myRuneStone != nullptr) lbl_myRuneStone->SetText(Utility::SetComma(Global::MY_RUNESTONE()));
}
void CommonInfo::ShowCurrencies() {
    if (lbl_myPearl != nullptr) lbl_myPearl->SetText(Utility::SetComma(Global::MY_JEWEL()));
    if (lbl_myRuneStone != nullptr) lbl_myRuneStone->SetText(Utility::SetComma(Global::MY_RUNESTONE()));
}

int CommonInfo::MY_RANK_EXP() {
    // The bound is applied on reading; the setter stores its value as given.
    return RecordBounds::kCount.Clamp(PlayerPrefs::GetInt("MY_RANK_EXP"));
}
void CommonInfo::MY_RANK_EXP(int value) {
    PlayerPrefs::SetInt("MY_RANK_EXP", value);
}

int CommonInfo::GetRankLevel(int _myExp) {
    for (int i = 0; i < 17; ++i) {
        // The comparison is strict, so a threshold belongs to the rank above: 49 points give rank
        // 1, 50 give rank 2, and 4400 pass every entry and give 18.
        if (RankExpTable[i] > _myExp) return i + 1;
    }
    return kTopRank;
}

int CommonInfo::GetRakExp(int _exp) {
    const int sum = RecordBounds::Add(MY_RANK_EXP(), _exp);
    // A loss larger than the total stops at zero: 30 points with -50 store 0.
    const int total = sum > 0 ? sum : 0;
    MY_RANK_EXP(total);
    return total;
}

GameObject* CommonInfo::MakeRankIcon(int _rank, GameObject* _Parent, Vector3 _makePos, Vector3 _makeScale,
                                     int _depth) {
    // Ranks count from 1 and entries from 0; the lower bound is tested first, so a negative rank
    // never reaches the unsigned cast.
    if (_rank < 1 || static_cast<size_t>(_rank) > _rankIcon.size() || !_rankIcon[_rank - 1]) return nullptr;
    GameObject* icon = GameObject::Instantiate(_rankIcon[_rank - 1], _Parent, Vector3{0.0f, 0.0f, 0.0f});
    if (icon == nullptr) return nullptr;
    icon->transform.localPosition = _makePos;
    icon->transform.localScale = _makeScale;
    if (auto* rankIcon = icon->GetComponent<RankIcon>()) rankIcon->SetDepth(_depth);
    return icon;
}

float CommonInfo::RankGaugeFill(int points, int from, int to) {
    if (to <= from) return 1.0f;
    // 100 points between 50 and 150 give 0.5; points outside the range are not clamped.
    return static_cast<float>(points - from) / static_cast<float>(to - from);
}

int CommonInfo::RankThreshold(int index) {
    // For rank r, entries r - 2 and r - 1 bound its points: rank 1 runs from 0 to 50, and rank 18
    // gets 4400 and 0, which RankGaugeFill shows as full.
    if (index < 0 || index >= 17) return 0;
    return RankExpTable[index];
}

}  // namespace qm
