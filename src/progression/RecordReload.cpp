/*
 * Puts memory and screen back in line with the stored record once a commit has failed: the loaded
 * data first, then the totals on screen, then the message to the player.
 */
#include "progression/RecordReload.h"

#include "platform/GameObject.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/PentagonData.h"
#include "progression/UIRewardManager.h"
#include "progression/UIRuneManager.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/GlobalToast.h"
#include "shell/LobbyManager.h"
#include "shell/UIManager.h"

namespace qm {

void RecordReload::AfterFailedAction() {
    Global::LoadArrays();
    PentagonData::SetEquipData();
    UIRuneManager::SetRuneData();
    // Either screen may be absent, so each is redrawn only when its instance exists, after the
    // reload above.
    if (CommonInfo* info = CommonInfo::_incetance) info->ShowCurrencies();
    if (LobbyManager* lobby = LobbyManager::_incetance) lobby->ShowKeyCount();
    // A reward popup opened by the action shows what was not kept.
    UIManager* ui = UIManager::_incetance;
    if (ui != nullptr && ui->_uiRewardManager != nullptr) ui->_uiRewardManager->gameObject->SetActive(false);
    GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(kNotStoredText), "");
}

}  // namespace qm
