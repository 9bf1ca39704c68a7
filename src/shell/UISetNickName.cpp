#include "shell/UISetNickName.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/TextInput.h"
#include "progression/Global.h"
#include "progression/RecordReload.h"
#include "progression/UIPlayerInfo.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/GlobalToast.h"

namespace qm {

namespace {

constexpr int kBlankNameText = 111;

// The length of the space or control character at i (the ideographic and no-break spaces
// included; a label shows a control character as a space), or 0 for any other character.
size_t BlankAt(const std::string& name, size_t i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte <= 0x20 || byte == 0x7F) return 1;
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0u;
    if (byte == 0xC2 && ((next >= 0x80 && next <= 0x9F) || next == 0xA0)) return 2;
    if (name.compare(i, 3, "\xE3\x80\x80") == 0) return 3;
    return 0;
}

bool IsBlank(const std::string& name) {
    for (size_t i = 0; i < name.size();) {
        const size_t blank = BlankAt(name, i);
        if (blank == 0) return false;
        i += blank;
    }
    return true;
}

}  // namespace

void UISetNickName::OnClick() {
    if (_inputText == nullptr) return;
    const std::string name = _inputText->value();
    // Refused with a word, and the one change is kept for a name that shows.
    if (IsBlank(name)) {
        GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(kBlankNameText), "");
        return;
    }
    PlayerPrefs::Transaction action;
    Global::PLAYER_NICKNAME(name);
    Global::NICK_CHANGE_COUNT(1);
    // The window stays for another try.
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        return;
    }
    if (_uiPlayerInfo != nullptr && _uiPlayerInfo->lbl_NickName != nullptr)
        _uiPlayerInfo->lbl_NickName->SetText(name);
    if (g_NickInputButton != nullptr) g_NickInputButton->SetActive(false);
    if (g_Window != nullptr) g_Window->SetActive(false);
}

}  // namespace qm
