#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/PlayerPrefs.h"

namespace qm {

class Sprite;
class UIPentagonManager;

// The inventory positions and equip slots that have a record key ("PENTAGON_SLOT_nn",
// "PENTAGON_EQUIP_nn").
// clang-format off
#define QM_PENTAGON_SLOT_NUMBERS(X) \
    X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(12) X(13) X(14) X(15) X(16) \
    X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) \
    X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) \
    X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60)
#define QM_PENTAGON_EQUIP_NUMBERS(X) X(01) X(02) X(03) X(04) X(05) X(06)
// clang-format on

// The penta items: the stored inventory and equipment, the texts and pictures derived from a penta
// index (kind digit, tier 1-4, option number 1-6), and the equipment's option arrays for the battle.
// The lobby has one; it rebuilds the option arrays when it comes alive.
class PentagonData : public Behaviour {
public:
    // Entry n mirrors inventory position n (1-60) and equip slot n (1-6); entry 0 has no key.
    static inline std::string m_Pentagon_InvenData[61];
    static inline std::string m_Pentagon_EquipData[7];

    UIPentagonManager* _uiPentagonManager = nullptr;

    // The equipment feeds the battle, and every item present now counts as seen.
    void Awake() override;

    // One store call per key. An inventory text is a penta index ("123"); an equip text is the
    // index, a comma and the inventory position that holds the item ("123,5"); empty is empty.
#define QM_PENTAGON_SLOT_ACCESSORS(nn)                         \
    static std::string PENTAGON_SLOT_##nn() {                  \
        return PlayerPrefs::GetString("PENTAGON_SLOT_" #nn);   \
    }                                                          \
    static void PENTAGON_SLOT_##nn(const std::string& value) { \
        PlayerPrefs::SetString("PENTAGON_SLOT_" #nn, value);   \
    }
#define QM_PENTAGON_EQUIP_ACCESSORS(nn)                         \
    static std::string PENTAGON_EQUIP_##nn() {                  \
        return PlayerPrefs::GetString("PENTAGON_EQUIP_" #nn);   \
    }                                                           \
    static void PENTAGON_EQUIP_##nn(const std::string& value) { \
        PlayerPrefs::SetString("PENTAGON_EQUIP_" #nn, value);   \
    }
    QM_PENTAGON_SLOT_NUMBERS(QM_PENTAGON_SLOT_ACCESSORS)
    QM_PENTAGON_EQUIP_NUMBERS(QM_PENTAGON_EQUIP_ACCESSORS)
#undef QM_PENTAGON_SLOT_ACCESSORS
#undef QM_PENTAGON_EQUIP_ACCESSORS

    // The in-memory texts; empty for a number outside the arrays.
    static std::string GetPentagontemData(int _invenPosition);
    static std::string GetPentagontemEquipData(int _slotNumber);
    // Store the text in the array, then in the record when the number has a key. A negative number
    // counts as 0; a number past the arrays changes nothing.
    static void SetPentagonValue(int _invenPosition, const std::string& _itemData);
    static void SetPentagonEquipData(int _slotNumber, const std::string& _equipData);

    // The start-up load's readers. A stored text of another form than the game writes is a damaged
    // record: it reads as empty and the log says so; the stored text itself is left alone.
    static std::string Temp_GetPentagonData(int _invenPosition);
    static std::string Temp_GetPentagonEquipData(int _slotNumber);
    // Whether those readers take a stored text as it stands: empty, or exactly what the game writes
    // (an equip text names an item of that slot and an inventory position 1-60).
    static bool IsStoredInvenText(const std::string& text);
    static bool IsStoredEquipText(int slot, const std::string& text);

    // Field 0 (the penta index) or 1 (the inventory position) of an equip text; 0 for an empty text
    // or a part that is not a number.
    static int GetSplitPentaEquipData(const std::string& _equipData, int _splitPosition);
    // The equip slot that can hold the item: its option number.
    static int GetPentagonSlotNumber(int _index);
    // The item equipped in a slot, or 0 when the slot is empty or its text names an inventory
    // position that does not hold that item (a damaged record): such a text equips nothing.
    static int GetEquipPentaIndex(int _slotNumber);

    // Whether the number is one of the 192 items.
    static bool IsPentaIndex(int _index);
    // The inventory text read back as a penta index, or 0 when it names no item.
    static int GetInvenPentaIndex(const std::string& _itemData);

    static std::string GetPentaOptionText(int _index);     ///< "Critical chance +6%"
    static std::string GetPentaSetOptionText(int _index);  ///< "Damage +15%"
    static std::string GetPentaName(int _index);           ///< "[3]"
    static std::string GetPentaSpriteName(int _index);     ///< "wizard_94_06"

    static void SetPentaImage(Sprite* sprite_Image, int _index);
    static void SetPentaWarriorType(Sprite* sprite_Image, int _index);
    // By the first digit, so a two-digit rune index works as well.
    static void SetPentaElementalType(Sprite* sprite_Image, int _index);
    static void SetPentaTierImage(Sprite* sprite_Image, int _index);

    // Puts a new item into the lowest free inventory position and the record, and empties an equip
    // slot whose text still names that position. The position, or 0 (and nothing stored) when all
    // 60 are taken.
    static int AddPentagonItem(int _index);

    // Rebuilds the four option arrays from the equip slots; the computer side gets nine tenths of
    // each value on the other unit type.
    static void SetEquipData();
};

}  // namespace qm
