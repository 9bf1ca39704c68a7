#include "progression/UILevelReward.h"

#include <cstdio>
#include <string>

#include "platform/PlayerPrefs.h"

namespace qm {
namespace {

int ReadStep(const char* prefix, int n) {
    if (n < 1 || n > 12) return 0;
    char key[40];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return PlayerPrefs::GetInt(key);
}

}  // namespace

int UILevelReward::Temp_GetReward_BASIC(int n) {
    return ReadStep("LEVEL_REWARD_BASIC_", n);
}

int UILevelReward::Temp_GetReward_SPECIAL(int n) {
    return ReadStep("LEVEL_REWARD_SPECIAL_", n);
}

}  // namespace qm
