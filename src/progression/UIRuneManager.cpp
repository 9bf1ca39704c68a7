#include "progression/UIRuneManager.h"

#include <string>

#include "platform/PlayerPrefs.h"

namespace qm {
namespace {

// Kind digits 1-4 are the archers, 6-9 the wizards; 5 names no unit, so 51-56 are no runes.
bool IsRuneOptionIndex(int n) {
    const int kind = n / 10;
    const int option = n % 10;
    return kind >= 1 && kind <= 9 && kind != 5 && option >= 1 && option <= 6;
}

}  // namespace

int UIRuneManager::Temp_GetRuneLevel(int n) {
    if (!IsRuneOptionIndex(n)) return 0;
    return PlayerPrefs::GetInt("RUNE_LEVEL_" + std::to_string(n));
}

}  // namespace qm
