#include "shell/UISetNickName.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/TextInput.h"
#include "progression/Global.h"
#include "progression/UIPlayerInfo.h"

namespace qm {

void UISetNickName::OnClick() {
    PlayerPrefs::Transaction action;
    if (_inputText == nullptr) return;
    const std::string name = _inputText->value();
    Global::PLAYER_NICKNAME(name);
    if (_uiPlayerInfo != nullptr && _uiPlayerInfo->lbl_NickName != nullptr)
        _uiPlayerInfo->lbl_NickName->SetText(name);
    Global::NICK_CHANGE_COUNT(1);
    if (g_NickInputButton != nullptr) g_NickInputButton->SetActive(false);
    if (g_Window != nullptr) g_Window->SetActive(false);
}

}  // namespace qm
