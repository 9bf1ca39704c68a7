#pragma once

#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace qm {

class Grid;
class Label;
class PentagonData;
class ScrollView;
class Sprite;
class UIPentagonInfo;
class UIPentagonInfoPopup;
class UIPentagonPieceInfo;

// The penta screen: the inventory, the six equip slots with their options and the two set rows,
// the filter by equip slot, and the item popup.
class UIPentagonManager : public Behaviour {
public:
    // The equipped penta options per unit type, element s - 1 for equip slot s: 0 damage,
    // 1 attack speed, 2 critical chance, 3 critical damage, 4 skill damage, 5 boss damage.
    static inline float m_fPentaOptionValue_ARCHER[6] = {};
    static inline float m_fPentaOptionValue_WIZARD[6] = {};
    static inline float m_fPentaOptionValue_ARCHER_AI[6] = {};
    static inline float m_fPentaOptionValue_WIZARD_AI[6] = {};
    // The seen mark of each inventory position: 0 until its item has been seen, then that item.
    static inline int inventory_PentagonIndex[61] = {};

    static constexpr int kInventorySize = 60;

    std::vector<Template> _uiPentagonInfo = std::vector<Template>(999);  ///< entry templates by penta index
    std::array<UIPentagonInfo*, 61> _inventory_PentagonInfo{};           ///< entries by inventory position
    std::array<UIPentagonPieceInfo*, 6> _uiPentagonPieceInfo{};          ///< slot s at s - 1
    std::array<Sprite*, 6> sprite_OptionIcon{};                          ///< option C at C - 1
    std::array<Label*, 6> lbl_OptionText{};                              ///< the parent is the row
    // The two set rows: 0 the kind-and-tier set, 1 the kind set.
    std::array<GameObject*, 2> g_NoSetOptionText{};
    std::array<Label*, 2> lbl_SetOptionText{};
    std::array<Sprite*, 2> sprite_SetOptionIcon{};
    ScrollView* _scrollView_Slot = nullptr;
    Grid* _SlotParent = nullptr;
    Grid* _OptionGrid = nullptr;
    Label* lbl_PentaHaveCount = nullptr;
    UIPentagonInfoPopup* _uiPentagonInfoPopup = nullptr;
    PentagonData* _pentagonData = nullptr;
    int iCurrentPentaIndex = 0;          ///< the item whose popup is open, or 0
    int iCurrentPentaInvenPosition = 0;  ///< its inventory position, or 0
    GameObject* g_SortList = nullptr;
    std::array<GameObject*, 7> g_SortSelectImage{};  ///< one mark per filter choice
    Sprite* sprite_SortImage = nullptr;

    // The lowest free inventory position, or 0 when all are taken.
    static int GetEmptyPentaInventory();

    void OnEnable() override;
    void OnDisable() override;

    void InitInventory();
    void ClearInventory();
    // Redraws the equip slots, option rows and set rows, marks the equipped entries and has the
    // option arrays rebuilt.
    void InitPentagon();

    void ShowSortList();
    void SetSort_ALL();
    void SetSort_01();
    void SetSort_02();
    void SetSort_03();
    void SetSort_04();
    void SetSort_05();
    void SetSort_06();
    // Shows only the entries of equip slot _slotNum (0: all).
    void ShowSortPenta(int _slotNum);

    UIPentagonInfo* EntryAt(int _invenPosition) const;

private:
    void SetSort(const char* spriteName, int slotNum);
    void LineUpSlots();
};

}  // namespace qm
