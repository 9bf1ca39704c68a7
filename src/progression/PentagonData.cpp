#include "progression/PentagonData.h"

#include <cstdio>

#include "platform/PlayerPrefs.h"

namespace qm {
namespace {

std::string TwoDigitKey(const char* prefix, int n) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return key;
}

}  // namespace

std::string PentagonData::Temp_GetPentagonData(int n) {
    if (n < 1 || n > 60) return "";
    return PlayerPrefs::GetString(TwoDigitKey("PENTAGON_SLOT_", n));
}

std::string PentagonData::Temp_GetPentagonEquipData(int n) {
    if (n < 1 || n > 6) return "";
    return PlayerPrefs::GetString(TwoDigitKey("PENTAGON_EQUIP_", n));
}

}  // namespace qm
