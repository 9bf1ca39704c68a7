#include "progression/UIPlayerInfo.h"

#include "platform/PlayerPrefs.h"

namespace qm {

int UIPlayerInfo::PLAYER_LEVEL() {
    return PlayerPrefs::GetInt("PLAYER_LEVEL");
}
void UIPlayerInfo::PLAYER_LEVEL(int value) {
    PlayerPrefs::SetInt("PLAYER_LEVEL", value);
}
int UIPlayerInfo::PLAYER_EXP() {
    return PlayerPrefs::GetInt("PLAYER_EXP");
}
void UIPlayerInfo::PLAYER_EXP(int value) {
    PlayerPrefs::SetInt("PLAYER_EXP", value);
}

}  // namespace qm
