#pragma once

#include <array>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;
class Sprite;

// One penta box of the shop: shown closed, opened by a press into one drawn penta item, and the
// result card until the hide control tidies it away. Slot 1 of the UI manager holds the free box,
// slot 11 the bought one.
class UIShopBoxOpen : public Behaviour {
public:
    static constexpr int FREE_BOX = 1;
    static constexpr int BOUGHT_BOX = 11;
    static constexpr int kNoRoomText = 122;  ///< no free position: free one and the box comes again

    // Weight and penta index of every entry of the free box (tiers 1 and 2) and the bought box
    // (tiers 2 to 4); both weigh 4800 in all.
    static const std::array<int, 96> PENTAGON_PROB_01;
    static const std::array<int, 96> PENTAGON_INDEX_01;
    static const std::array<int, 144> PENTAGON_PROB_11;
    static const std::array<int, 144> PENTAGON_INDEX_11;

    int BoxIndex = 0;  ///< 1 the free box, 11 the bought box
    GameObject* g_BoxReward01 = nullptr;
    GameObject* g_BoxReward11 = nullptr;
    GameObject* g_OpenBox = nullptr;
    GameObject* g_OpenCard = nullptr;
    GameObject* g_BoxResultBestEffect = nullptr;  ///< marks a tier 4 result; may be absent
    GameObject* g_HideButton = nullptr;
    GameObject* g_NoRoom = nullptr;  ///< why the box cannot open, with the control that closes the window
    Behaviour* _updateRotation = nullptr;  ///< spins the result card while it is shown
    Sprite* sprite_WarriorType = nullptr;
    Sprite* sprite_ItemImage = nullptr;
    Sprite* sprite_Tier = nullptr;
    Sprite* sprite_ItemBG = nullptr;
    Label* lbl_ItemName = nullptr;    ///< the item the box gave: its kind and slot
    Label* lbl_ItemValues = nullptr;  ///< its option and its set option

    std::vector<int> specialProb;  ///< the drop table of the last draw
    std::vector<int> specialIndex;

    // Shows the closed box of that kind, waiting for the press.
    void ShowBox(int _boxIndex);
    // The closed box pressed.
    void OnClick() override;
    // Opens the box: draws the item, stores it in the first free inventory position and shows it.
    // With no position free the box stays closed and owed, and the window says why and can be
    // closed; an opening that cannot be stored leaves the box closed and owed as well.
    void SetClick();
    // The window closed over a box that cannot open for lack of room: the box stays owed and is
    // offered again once a position is free.
    void CloseWaitingBox();
    // Draws a penta index from this box's table.
    int GetBoxItemIndex();
    // The penta index that draw a (0 to 4799) gives from the table of _boxIndex; 0 when none does.
    static int GetBoxItemIndex(int _boxIndex, int _draw);
    // The card background of the item's tier; a tier 4 result also raises the best-result effect.
    void SetPentaBGImage(Sprite* sprite_Image, int _index);
    // Closes the result and makes both box slots ready for the next box; a box still owed is
    // shown next.
    void HideResultBox();

    // Boxes paid for (gems or a watched video) and not opened yet, by kind: a box is owed from the
    // transaction that takes its price until the one that stores its item, across restarts.
    static int PENTA_BOX_OWED_01();
    static void PENTA_BOX_OWED_01(int value);
    static int PENTA_BOX_OWED_11();
    static void PENTA_BOX_OWED_11(int value);
    // One more box of that kind owed: in the same transaction as its price.
    static void OweBox(int _boxIndex);
    // Shows the closed box of one owed box when no box window is up and a position is free for
    // it, so an owed box never stands where it cannot open. With no position free it waits, still
    // owed, and `tell` says so with a toast.
    static void OfferOwedBox(bool tell);
    // Whether a box window (a closed box or a result) is up.
    static bool IsWindowShown();

private:
    static int Owed(int _boxIndex);
    static void TellNoRoom();
    static void SetOwed(int _boxIndex, int _count);
    static void SetActive(GameObject* object, bool active);
    static GameObject* ParentOf(GameObject* object);
    static UIShopBoxOpen* Slot(int _slot);
    static void TableOf(int _boxIndex, std::vector<int>& prob, std::vector<int>& index);
    // The index of the first entry whose running weight reaches draw + 1.
    static int Walk(const std::vector<int>& prob, const std::vector<int>& index, int draw);
};

}  // namespace qm
