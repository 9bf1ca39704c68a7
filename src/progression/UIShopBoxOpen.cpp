/*
 * Takes a penta box from the closed box to the result card. The box kind selects two parallel
 * tables, a weighted draw picks an item index from them, and the digits of that index decide what
 * the card shows. The owed counts in PlayerPrefs tie the steps together: OweBox raises one,
 * OfferOwedBox shows a closed box while one is above 0, and SetClick lowers it in the transaction
 * that stores the item. HideResultBox then resets both slots and calls OfferOwedBox again, so a
 * box still owed follows the one just opened.
 */
#include "progression/UIShopBoxOpen.h"
#include "services/Achievements.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/RecordReload.h"
#include "progression/UIPentagonManager.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/ExtraTexts.h"
#include "shell/GlobalToast.h"
#include "shell/Sound_EffectManager.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

// The penta indexes of tiers first..last in table order: kind digits 1-4 and 6-9, options 1-6.
// Every index of a tier weighs the same.
template <size_t N>
std::array<int, N> MakeTable(int firstTier, int lastTier, bool weights, const int (&tierWeight)[5]) {
    // There is no kind 5, so each tier gets 8 * 6 = 48 entries. N must be 48 times the number of
    // tiers, 96 for two and 144 for three: with a smaller N, table[i++] would run past the array.
    static constexpr int kKinds[] = {1, 2, 3, 4, 6, 7, 8, 9};
    std::array<int, N> table{};
    size_t i = 0;
    for (int tier = firstTier; tier <= lastTier; ++tier) {
        for (int kind : kKinds) {
            for (int option = 1; option <= 6; ++option) {
                // Kind, tier and option become the three decimal digits of the index: kind 3, tier
                // 2, option 5 gives 300 + 20 + 5 = 325. Later code reads the tier back from the
                // middle digit.
                table[i++] = weights ? tierWeight[tier] : kind * 100 + tier * 10 + option;
            }
        }
    }
    return table;
}

// Weights apply to each entry and are looked up by tier, so element 0 is not used. The free box
// adds up to 48 * 75 + 48 * 25 = 4800, which gives tier 1 in 3600 of 4800 draws, or 75 percent.
constexpr int kFreeBoxWeight[5] = {0, 75, 25, 0, 0};
constexpr int kBoughtBoxWeight[5] = {0, 0, 60, 30, 10};

}  // namespace

// The two tables of a box must cover the same tiers in the same order, because Walk finds a
// position in the weights and returns the index at that position.
const std::array<int, 96> UIShopBoxOpen::PENTAGON_PROB_01 = MakeTable<96>(1, 2, true, kFreeBoxWeight);
const std::array<int, 96> UIShopBoxOpen::PENTAGON_INDEX_01 = MakeTable<96>(1, 2, false, kFreeBoxWeight);
const std::array<int, 144> UIShopBoxOpen::PENTAGON_PROB_11 = MakeTable<144>(2, 4, true, kBoughtBoxWeight);
const std::array<int, 144> UIShopBoxOpen::PENTAGON_INDEX_11 = MakeTable<144>(2, 4, false, kBoughtBoxWeight);

// Accepts null, so callers can pass optional objects and the result of ParentOf without checking
// first.
void UIShopBoxOpen::SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

GameObject* UIShopBoxOpen::ParentOf(GameObject* object) {
    return object != nullptr ? object->parent() : nullptr;
}

// Gives null for a missing UI manager or a slot outside its array; the slot itself may also hold
// null, so callers check the result.
UIShopBoxOpen* UIShopBoxOpen::Slot(int _slot) {
    UIManager* ui = UIManager::_incetance;
    if (ui == nullptr || _slot < 0 || _slot >= static_cast<int>(ui->_uiShopBoxOpen.size())) return nullptr;
    return ui->_uiShopBoxOpen[_slot];
}

// Both closed boxes go off before the chosen one goes on, so a box left from the other kind cannot
// stay beside it. An unknown kind leaves `shown` null and raises nothing.
void UIShopBoxOpen::ShowBox(int _boxIndex) {
    SetActive(g_NoRoom, false);
    SetActive(g_BoxReward01, false);
    SetActive(g_BoxReward11, false);
    GameObject* shown = _boxIndex == BOUGHT_BOX ? g_BoxReward11
                        : _boxIndex == FREE_BOX ? g_BoxReward01
                                                : nullptr;
    SetActive(shown, true);
    SetActive(ParentOf(shown), true);
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
}

void UIShopBoxOpen::OnClick() {
    SetClick();
}

void UIShopBoxOpen::SetClick() {
    PlayerPrefs::Transaction action;
    // The free position was there when the box was offered, but the inventory may have filled up
    // since; opening now would drop the item, so the box stays owed until a position is free.
    if (UIPentagonManager::GetEmptyPentaInventory() <= 0) {
        GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(2), "");
        SetActive(g_NoRoom, true);
        return;
    }

    // The item and the box it came from are stored together: one item per box paid for.
    const int item = GetBoxItemIndex();
    // The conditions run left to right: a draw of 0 stores nothing, and the owed count drops only
    // after AddPentagonItem returns a positive result. The last test keeps the count from going
    // below 0.
    if (item > 0 && PentagonData::AddPentagonItem(item) > 0 && Owed(BoxIndex) > 0)
        SetOwed(BoxIndex, Owed(BoxIndex) - 1);
    // The middle digit is the tier: 346 / 10 % 10 = 4. This runs before Commit, as part of the
    // same action as the item.
    if (item / 10 % 10 == 4) Achievements::Earn(Achievements::LEGENDARY_FIND);
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        return;
    }

    SetActive(g_NoRoom, false);
    // The effect must go off before SetPentaBGImage runs below, which turns it on again for tier 4
    // alone; otherwise it would remain from an earlier result.
    SetActive(g_BoxResultBestEffect, false);
    SetActive(gameObject->parent(), false);
    for (GameObject* replayed : {g_OpenBox, g_OpenCard}) {
        // Switching off first makes sure that an object already active goes through a fresh
        // activation.
        SetActive(replayed, false);
        SetActive(replayed, true);
    }
    if (_updateRotation != nullptr) _updateRotation->SetEnabled(true);
    if (sprite_WarriorType != nullptr) PentagonData::SetPentaWarriorType(sprite_WarriorType, item);
    if (sprite_ItemImage != nullptr) PentagonData::SetPentaImage(sprite_ItemImage, item);
    if (sprite_Tier != nullptr) PentagonData::SetPentaTierImage(sprite_Tier, item);
    if (sprite_ItemBG != nullptr) SetPentaBGImage(sprite_ItemBG, item);
    // What the box gave, in words as the penta screen's info says it, under the card.
    if (lbl_ItemName != nullptr)
        lbl_ItemName->SetText(ExtraTexts::KindName(item / 100) + " " + PentagonData::GetPentaName(item));
    if (lbl_ItemValues != nullptr)
        lbl_ItemValues->SetText(PentagonData::GetPentaOptionText(item) + "\n" +
                                PentagonData::GetPentaSetOptionText(item));
    Sound_EffectManager::Play(&Sound_EffectManager::_GetPenta);
    SetActive(g_HideButton, true);
}

void UIShopBoxOpen::CloseWaitingBox() {
    SetActive(g_NoRoom, false);
    SetActive(g_BoxReward01, false);
    SetActive(g_BoxReward11, false);
    SetActive(ParentOf(g_BoxReward01), false);
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
}

// Leaves the table it used in specialProb and specialIndex, and draws against the actual sum of
// the weights, so changed weights need no change here.
int UIShopBoxOpen::GetBoxItemIndex() {
    TableOf(BoxIndex, specialProb, specialIndex);
    const int sum = std::accumulate(specialProb.begin(), specialProb.end(), 0);
    return Walk(specialProb, specialIndex, Random::Range(0, sum));
}

int UIShopBoxOpen::GetBoxItemIndex(int _boxIndex, int _draw) {
    std::vector<int> prob, index;
    TableOf(_boxIndex, prob, index);
    return Walk(prob, index, _draw);
}

// A kind other than the two leaves the vectors as they came. The static GetBoxItemIndex passes
// empty ones, so Walk then returns 0.
void UIShopBoxOpen::TableOf(int _boxIndex, std::vector<int>& prob, std::vector<int>& index) {
    if (_boxIndex == BOUGHT_BOX) {
        prob.assign(PENTAGON_PROB_11.begin(), PENTAGON_PROB_11.end());
        index.assign(PENTAGON_INDEX_11.begin(), PENTAGON_INDEX_11.end());
    } else if (_boxIndex == FREE_BOX) {
        prob.assign(PENTAGON_PROB_01.begin(), PENTAGON_PROB_01.end());
        index.assign(PENTAGON_INDEX_01.begin(), PENTAGON_INDEX_01.end());
    }
}

int UIShopBoxOpen::Walk(const std::vector<int>& prob, const std::vector<int>& index, int draw) {
    int total = 0;
    for (size_t i = 0; i < prob.size() && i < index.size(); ++i) {
        total += prob[i];
        // Each entry owns as many draws as its weight. In the free box, draws 0 to 74 give 111,
        // draw 75 needs a total of 76 and gives 112, and draw 3600 is the first of tier 2, giving
        // 121.
        if (total >= draw + 1) return index[i];
    }
    return 0;
}

void UIShopBoxOpen::SetPentaBGImage(Sprite* sprite_Image, int _index) {
    const std::string digits = std::to_string(_index);
    // The tier is the second character of a three-digit index, '4' in "346". An index of 0,
    // meaning no item, has one character and stops here.
    if (sprite_Image == nullptr || digits.size() < 2) return;
    switch (digits[1]) {
        case '1':
            sprite_Image->spriteName = "bg_bronze";
            break;
        case '2':
            sprite_Image->spriteName = "bg_silver";
            break;
        case '3':
            sprite_Image->spriteName = "bg_gold";
            break;
        case '4':
            sprite_Image->spriteName = "bg_red";
            SetActive(g_BoxResultBestEffect, true);
            break;
        default:
            break;
    }
}

// Undoes what SetClick left on screen. It works on both slots, not just this one, since SetClick
// hid the parent of the opened box and that parent must be active again for the next offer.
void UIShopBoxOpen::HideResultBox() {
    SetActive(g_BoxReward01, false);
    SetActive(g_BoxReward11, false);
    if (_updateRotation != nullptr) _updateRotation->SetEnabled(false);
    SetActive(gameObject->parent(), false);
    UIShopBoxOpen* boxes[] = {Slot(FREE_BOX), Slot(BOUGHT_BOX)};
    for (UIShopBoxOpen* box : boxes) {
        if (box == nullptr) continue;
        SetActive(box->g_OpenBox, false);
        SetActive(box->g_OpenCard, false);
    }
    SetActive(g_HideButton, false);
    for (UIShopBoxOpen* box : boxes) {
        if (box != nullptr) SetActive(box->gameObject->parent(), true);
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    // This must come before OfferOwedBox, which returns at once while IsWindowShown still finds a
    // window up.
    SetActive(ParentOf(g_BoxReward01), false);
    OfferOwedBox(true);
}

int UIShopBoxOpen::PENTA_BOX_OWED_01() {
    return PlayerPrefs::GetInt("PENTA_BOX_OWED_01");
}
void UIShopBoxOpen::PENTA_BOX_OWED_01(int value) {
    PlayerPrefs::SetInt("PENTA_BOX_OWED_01", value);
}
int UIShopBoxOpen::PENTA_BOX_OWED_11() {
    return PlayerPrefs::GetInt("PENTA_BOX_OWED_11");
}
void UIShopBoxOpen::PENTA_BOX_OWED_11(int value) {
    PlayerPrefs::SetInt("PENTA_BOX_OWED_11", value);
}

int UIShopBoxOpen::Owed(int _boxIndex) {
    // Only one box of a kind can be owed (its window stands until it is opened): a damaged count
    // below 0 owes nothing, one above owes that one.
    const int owed = _boxIndex == BOUGHT_BOX ? PENTA_BOX_OWED_11()
                     : _boxIndex == FREE_BOX ? PENTA_BOX_OWED_01()
                                             : 0;
    return std::clamp(owed, 0, 1);
}

void UIShopBoxOpen::SetOwed(int _boxIndex, int _count) {
    if (_boxIndex == BOUGHT_BOX) PENTA_BOX_OWED_11(_count);
    if (_boxIndex == FREE_BOX) PENTA_BOX_OWED_01(_count);
}

// Counts up from the clamped value, so a damaged -4 becomes 1 and the box just paid for is not
// lost in a negative count.
void UIShopBoxOpen::OweBox(int _boxIndex) {
    const int owed = Owed(_boxIndex);
    if (owed < std::numeric_limits<int>::max()) SetOwed(_boxIndex, owed + 1);
}

bool UIShopBoxOpen::IsWindowShown() {
    for (int kind : {FREE_BOX, BOUGHT_BOX}) {
        UIShopBoxOpen* box = Slot(kind);
        GameObject* window = box != nullptr ? ParentOf(box->g_BoxReward01) : nullptr;
        if (window != nullptr && window->activeSelf()) return true;
    }
    return false;
}

void UIShopBoxOpen::TellNoRoom() {
    GlobalToast::Instance()->ShowGlobalToast(
        Cs_Localization_UITEXT::GetGameText(2) + "\n" + Cs_Localization_UITEXT::GetGameText(kNoRoomText), "");
}

// Shows at most one box a call, the bought kind before the free one. Lack of room ends the search,
// because either kind needs a free position.
void UIShopBoxOpen::OfferOwedBox(bool tell) {
    if (IsWindowShown()) return;
    for (int kind : {BOUGHT_BOX, FREE_BOX}) {
        UIShopBoxOpen* box = Slot(kind);
        if (box == nullptr || Owed(kind) <= 0) continue;
        if (UIPentagonManager::GetEmptyPentaInventory() <= 0) {
            if (tell) TellNoRoom();
            return;
        }
        box->ShowBox(kind);
        return;
    }
}

}  // namespace qm
