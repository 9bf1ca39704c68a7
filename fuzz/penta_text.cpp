// An inventory text of the player record ("PENTAGON_SLOT_nn") as the start-up load reads it, and
// everything the penta screen derives from the item it names.
#include "FuzzSupport.h"
#include "platform/PlayerPrefs.h"
#include "progression/PentagonData.h"
#include "progression/PentagonTable.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    PlayerPrefs::SetString("PENTAGON_SLOT_01", text);
    const std::string loaded = PentagonData::Temp_GetPentagonData(1);
    // The load passes a text only as it stands, and only one that names an item.
    if (!loaded.empty() && (loaded != text || PentagonData::GetInvenPentaIndex(loaded) == 0))
        __builtin_trap();
    if (PentagonData::IsStoredInvenText(text) != (loaded == text)) __builtin_trap();

    // Whatever number the text holds, item or not, through the item's texts and values.
    for (int index :
         {PentagonData::GetInvenPentaIndex(text), PentagonData::GetSplitPentaEquipData(text, 0)}) {
        PentagonData::GetPentaOptionText(index);
        PentagonData::GetPentaSetOptionText(index);
        PentagonData::GetPentaName(index);
        PentagonData::GetPentaSpriteName(index);
        PentagonData::GetPentagonSlotNumber(index);
        PentagonTable::GetPentaOptionValue(index);
        PentagonTable::GetPentaSetOptionValue(index);
    }
    return 0;
}
