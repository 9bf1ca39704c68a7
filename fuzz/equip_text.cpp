// An equip text of the player record ("PENTAGON_EQUIP_nn", "123,5") as the start-up load reads it
// for each slot, and the battle's option tables made from what it lets through.
#include "FuzzSupport.h"
#include "platform/PlayerPrefs.h"
#include "progression/PentagonData.h"
#include "progression/UIPentagonManager.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    static const char* const kKeys[] = {"PENTAGON_EQUIP_01", "PENTAGON_EQUIP_02", "PENTAGON_EQUIP_03",
                                        "PENTAGON_EQUIP_04", "PENTAGON_EQUIP_05", "PENTAGON_EQUIP_06"};
    for (int slot = 1; slot <= 6; ++slot) {
        PlayerPrefs::SetString(kKeys[slot - 1], text);
        const std::string loaded = PentagonData::Temp_GetPentagonEquipData(slot);
        if (!loaded.empty()) {
            // What the load lets through names an item of this slot and a position that has a key.
            const int index = PentagonData::GetSplitPentaEquipData(loaded, 0);
            const int position = PentagonData::GetSplitPentaEquipData(loaded, 1);
            if (loaded != text || !PentagonData::IsPentaIndex(index) ||
                PentagonData::GetPentagonSlotNumber(index) != slot || position < 1 || position > 60)
                __builtin_trap();
        }
        PentagonData::m_Pentagon_EquipData[slot] = loaded;
    }
    PentagonData::SetEquipData();
    for (int part = -1; part <= 3; ++part) PentagonData::GetSplitPentaEquipData(text, part);
    return 0;
}
