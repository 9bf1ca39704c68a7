/*
 * Keeps the player's penta items, as one text per inventory position and one "index,position" text
 * per equip slot, both in memory and in the record. The Temp_ getters read a key and check its
 * text, the plain getters read the arrays, and the setters write both. An item index has three
 * digits: kind, tier and option. An equip text counts only while the position it names still holds
 * that item. SetEquipData turns the counted items into bonus values, so the arrays must be loaded
 * before Awake and the bonuses rebuilt after an equip change.
 */
#include "progression/PentagonData.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

#include "platform/Debug.h"
#include "platform/Sprite.h"
#include "progression/FloatText.h"
#include "progression/PentagonTable.h"
#include "progression/UIPentagonManager.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

using Reader = std::string (*)();
using Writer = void (*)(const std::string&);

// Ties a key's name, used in warnings, to its getter and setter, so that numbered accessors can be
// reached by index.
struct KeyAccess {
    const char* key;
    Reader read;
    Writer write;
};

// Getter and setter share one name; the casts pick the overload for each field.
#define QM_SLOT_ENTRY(nn)                                                                   \
    KeyAccess{"PENTAGON_SLOT_" #nn, static_cast<Reader>(&PentagonData::PENTAGON_SLOT_##nn), \
              static_cast<Writer>(&PentagonData::PENTAGON_SLOT_##nn)},
#define QM_EQUIP_ENTRY(nn)                                                                    \
    KeyAccess{"PENTAGON_EQUIP_" #nn, static_cast<Reader>(&PentagonData::PENTAGON_EQUIP_##nn), \
              static_cast<Writer>(&PentagonData::PENTAGON_EQUIP_##nn)},

// Entry n - 1 is the key of position (or slot) n.
const KeyAccess kSlotKeys[] = {QM_PENTAGON_SLOT_NUMBERS(QM_SLOT_ENTRY)};
const KeyAccess kEquipKeys[] = {QM_PENTAGON_EQUIP_NUMBERS(QM_EQUIP_ENTRY)};

#undef QM_SLOT_ENTRY
#undef QM_EQUIP_ENTRY

constexpr int kInvenSize = static_cast<int>(std::size(PentagonData::m_Pentagon_InvenData));
constexpr int kEquipSize = static_cast<int>(std::size(PentagonData::m_Pentagon_EquipData));
// Entry 0 of both arrays has no key, hence the - 1. The build stops if a key list and its array
// drift apart, which would shift or overrun the lookups below.
static_assert(std::size(kSlotKeys) == kInvenSize - 1 && std::size(kEquipKeys) == kEquipSize - 1);

// A whole number written exactly as the game writes one: digits only, no sign, blank or leading
// zero. -1 for anything else.
int ParseCanonical(std::string_view text) {
    // Nine digits always fit in an int. "0" passes, "05" does not.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return -1;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12a" yields 12 with end before the
    // "a", so end has to be compared too.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return -1;
    return value;
}

// Any decimal int, sign allowed; 0 for a text that is not one.
int ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

void PentagonData::Awake() {
    // Works from the equip and inventory arrays alone, so it does not depend on the index table
    // filled below.
    SetEquipData();
    for (int n = 1; n < kInvenSize; ++n) {
        int index = GetInvenPentaIndex(m_Pentagon_InvenData[n]);
        if (index > 0) UIPentagonManager::inventory_PentagonIndex[n] = index;
    }
}

std::string PentagonData::GetPentagontemData(int _invenPosition) {
    // A position outside the array reads like an empty one, so callers need no range test of their
    // own.
    if (_invenPosition < 0 || _invenPosition >= kInvenSize) return "";
    return m_Pentagon_InvenData[_invenPosition];
}

std::string PentagonData::GetPentagontemEquipData(int _slotNumber) {
    if (_slotNumber < 0 || _slotNumber >= kEquipSize) return "";
    return m_Pentagon_EquipData[_slotNumber];
}

void PentagonData::SetPentagonValue(int _invenPosition, const std::string& _itemData) {
    // A negative position lands on entry 0, which is kept in memory but never written to the
    // record.
    int position = std::max(_invenPosition, 0);
    if (position >= kInvenSize) {
        Debug::LogWarning("No penta inventory position " + std::to_string(position));
        return;
    }
    m_Pentagon_InvenData[position] = _itemData;
    // Position n has its key at entry n - 1, so entry 0 must be kept out of this lookup.
    if (position >= 1) kSlotKeys[position - 1].write(_itemData);
}

void PentagonData::SetPentagonEquipData(int _slotNumber, const std::string& _equipData) {
    int slot = std::max(_slotNumber, 0);
    if (slot >= kEquipSize) {
        Debug::LogWarning("No penta equip slot " + std::to_string(slot));
        return;
    }
    m_Pentagon_EquipData[slot] = _equipData;
    if (slot >= 1) kEquipKeys[slot - 1].write(_equipData);
}

std::string PentagonData::Temp_GetPentagonData(int _invenPosition) {
    if (_invenPosition < 1 || _invenPosition >= kInvenSize) return "";
    const KeyAccess& access = kSlotKeys[_invenPosition - 1];
    std::string text = access.read();
    // A damaged text is reported and read as empty, but the record keeps it until the position is
    // next written.
    if (IsStoredInvenText(text)) return text;
    Debug::LogWarning(std::string(access.key) + " holds a damaged penta item \"" + text +
                      "\"; the position reads as empty");
    return "";
}

std::string PentagonData::Temp_GetPentagonEquipData(int _slotNumber) {
    if (_slotNumber < 1 || _slotNumber >= kEquipSize) return "";
    const KeyAccess& access = kEquipKeys[_slotNumber - 1];
    std::string text = access.read();
    if (IsStoredEquipText(_slotNumber, text)) return text;
    Debug::LogWarning(std::string(access.key) + " holds a damaged equip text \"" + text +
                      "\"; the slot reads as empty");
    return "";
}

bool PentagonData::IsStoredInvenText(const std::string& text) {
    // A failed parse gives -1, which IsPentaIndex refuses, so it needs no test of its own.
    return text.empty() || IsPentaIndex(ParseCanonical(text));
}

bool PentagonData::IsStoredEquipText(int slot, const std::string& text) {
    if (text.empty()) return true;
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    int index = ParseCanonical(std::string_view(text).substr(0, comma));
    int position = ParseCanonical(std::string_view(text).substr(comma + 1));
    // The text "134,7" is accepted for slot 4 only, as the item's last digit names its slot, and 7
    // must be a real position. A second comma would end up in the position part and fail to parse
    // there.
    return IsPentaIndex(index) && GetPentagonSlotNumber(index) == slot && position >= 1 &&
           position < kInvenSize;
}

int PentagonData::GetSplitPentaEquipData(const std::string& _equipData, int _splitPosition) {
    if (_equipData.empty() || _splitPosition < 0) return 0;
    std::string_view rest = _equipData;
    for (int part = 0;; ++part) {
        size_t comma = rest.find(',');
        // For "134,7" and part 1, the first round cuts off "134," and the second returns 7. The
        // last part has no comma, and substr then takes all that is left.
        if (part == _splitPosition) return ParseInt(rest.substr(0, comma));
        // Asking for a part past the last one gives 0, the same as for a part that is not a
        // number.
        if (comma == std::string_view::npos) return 0;
        rest.remove_prefix(comma + 1);
    }
}

int PentagonData::GetPentagonSlotNumber(int _index) {
    // A negative digit result becomes 0, which is no slot.
    return std::max(PentagonTable::GetDigit(_index, 2), 0);
}

int PentagonData::GetEquipPentaIndex(int _slotNumber) {
    const std::string text = GetPentagontemEquipData(_slotNumber);
    if (text.empty()) return 0;
    const int index = GetSplitPentaEquipData(text, 0);
    const int position = GetSplitPentaEquipData(text, 1);
    // Guards against a slot that outlived its item: if position 7 now holds 212, the text "134,7"
    // equips nothing.
    if (position < 1 || GetInvenPentaIndex(GetPentagontemData(position)) != index) return 0;
    return index;
}

bool PentagonData::IsPentaIndex(int _index) {
    int kind = _index / 100;
    int tier = _index / 10 % 10;
    int option = _index % 10;
    // 134 splits into kind 1, tier 3 and option 4 and passes; 534 fails by its kind, 154 by its
    // tier and 137 by its option.
    return _index >= 100 && _index <= 999 && kind != 5 && tier >= 1 && tier <= 4 && option >= 1 &&
           option <= 6;
}

int PentagonData::GetInvenPentaIndex(const std::string& _itemData) {
    int index = ParseCanonical(_itemData);
    // Unreadable and invalid texts both become 0, the value used throughout for no item.
    return IsPentaIndex(index) ? index : 0;
}

std::string PentagonData::GetPentaOptionText(int _index) {
    int option = PentagonTable::GetDigit(_index, 2);
    if (option < 1 || option > 6) return "";
    // Texts 7 to 12 are the six options in order.
    return Cs_Localization_UITEXT::GetGameText(
        6 + option, FloatText::Shortest(PentagonTable::GetPentaOptionValue(_index)), "", "");
}

std::string PentagonData::GetPentaSetOptionText(int _index) {
    return Cs_Localization_UITEXT::GetGameText(
        7, FloatText::Shortest(PentagonTable::GetPentaSetOptionValue(_index)), "", "");
}

std::string PentagonData::GetPentaName(int _index) {
    int kind = PentagonTable::GetDigit(_index, 0);
    int tier = PentagonTable::GetDigit(_index, 1);
    int option = PentagonTable::GetDigit(_index, 2);
    bool validPair = kind >= 1 && kind != 5 && tier >= 1 && tier <= 4;
    // Looser than IsPentaIndex: the option only has to be a digit, so 130 still gets the name
    // "[0]".
    if (!validPair || option < 0) return "";
    return "[" + std::to_string(option) + "]";
}

std::string PentagonData::GetPentaSpriteName(int _index) {
    if (!IsPentaIndex(_index)) return "";
    std::string digits = std::to_string(_index);
    // 134 gives "archer_13_04" and 721 gives "wizard_72_01".
    return (_index >= 600 ? "wizard_" : "archer_") + digits.substr(0, 2) + "_0" + digits.substr(2, 1);
}

void PentagonData::SetPentaImage(Sprite* sprite_Image, int _index) {
    if (sprite_Image == nullptr) return;
    if (UIManager::_incetance != nullptr) {
        // Splits at 600 just as GetPentaSpriteName does; the two must agree, or the name would be
        // looked up in the other unit's atlas. Without a UIManager the sprite keeps its atlas.
        sprite_Image->atlas = UIManager::_incetance->atals_Pentas[_index >= 600 ? 1 : 0];
    }
    sprite_Image->spriteName = GetPentaSpriteName(_index);
}

void PentagonData::SetPentaWarriorType(Sprite* sprite_Image, int _index) {
    if (sprite_Image == nullptr) return;
    sprite_Image->spriteName = _index >= 600 ? "icon_wizard" : "icon_archer";
}

void PentagonData::SetPentaElementalType(Sprite* sprite_Image, int _index) {
    if (sprite_Image == nullptr) return;
    int kind = PentagonTable::GetDigit(_index, 0);
    if (kind < 1 || kind == 5) return;
    // Kinds 6 to 9 repeat the elements of 1 to 4, so 2 and 7 both show "elements02".
    int element = kind > 5 ? kind - 5 : kind;
    sprite_Image->spriteName = "elements0" + std::to_string(element);
}

void PentagonData::SetPentaTierImage(Sprite* sprite_Image, int _index) {
    struct TierLook {
        int width;
        int height;
    };
    static constexpr TierLook kLooks[4] = {{12, 18}, {18, 18}, {24, 18}, {22, 20}};
    int tier = PentagonTable::GetDigit(_index, 1);
    // Tested before the table is read, since tier - 1 is its index; for a bad tier the sprite
    // keeps its look.
    if (sprite_Image == nullptr || tier < 1 || tier > 4) return;
    sprite_Image->spriteName = "tier_0" + std::to_string(tier);
    sprite_Image->SetDimensions(kLooks[tier - 1].width, kLooks[tier - 1].height);
}

int PentagonData::AddPentagonItem(int _index) {
    int position = UIPentagonManager::GetEmptyPentaInventory();
    // Position 0 has no key and no screen entry: the item would be lost without a trace.
    if (position == 0) {
        Debug::LogWarning("The penta inventory is full; item " + std::to_string(_index) + " was not stored");
        return 0;
    }
    // A slot can name a free position only in a damaged record; the new item is not equipped by it.
    for (int slot = 1; slot < kEquipSize; ++slot) {
        if (GetSplitPentaEquipData(m_Pentagon_EquipData[slot], 1) == position) SetPentagonEquipData(slot, "");
    }
    // Stored only once no slot names the position; a leftover text with the same index would make
    // the new item count as equipped at once.
    SetPentagonValue(position, std::to_string(_index));
    return position;
}

void PentagonData::SetEquipData() {
    for (float* options :
         {UIPentagonManager::m_fPentaOptionValue_ARCHER, UIPentagonManager::m_fPentaOptionValue_WIZARD,
          UIPentagonManager::m_fPentaOptionValue_ARCHER_AI,
          UIPentagonManager::m_fPentaOptionValue_WIZARD_AI}) {
        // The loop below skips empty slots, so without this a removed item would leave its bonus
        // behind.
        std::fill(options, options + 6, 0.0f);
    }
    for (int slot = 1; slot < kEquipSize; ++slot) {
        int index = GetEquipPentaIndex(slot);
        if (index == 0) continue;
        float value = PentagonTable::GetPentaOptionValue(index);
        // The computer side gets nine tenths of the player's item, on the other unit type.
        if (index < 600) {
            // Item 134 in slot 4 with a value of 10 puts 10 in the player's archer entry 3 and 9
            // in the computer's wizard entry 3.
            UIPentagonManager::m_fPentaOptionValue_ARCHER[slot - 1] = value;
            UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[slot - 1] = value * 0.9f;
        } else {
            UIPentagonManager::m_fPentaOptionValue_WIZARD[slot - 1] = value;
            UIPentagonManager::m_fPentaOptionValue_ARCHER_AI[slot - 1] = value * 0.9f;
        }
    }
}

}  // namespace qm
