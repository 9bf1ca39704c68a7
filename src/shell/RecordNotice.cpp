/*
 * Tells the player about the state of the stored record. Start handles the record kept aside, a
 * single check; Update follows the saving state and moves the banner with it; RefusePurchase is
 * the gate for shop code, which should stop when it returns true.
 */
#include "shell/RecordNotice.h"

#include <filesystem>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/GlobalToast.h"

namespace qm {

void RecordNotice::Start() {
    const std::string keptAside = PlayerPrefs::KeptAside();
    // An empty path means there is nothing to report.
    if (keptAside.empty() || g_KeptAside == nullptr) return;
    if (lbl_KeptAside != nullptr) {
        // The file's name: the log has the whole path.
        const std::string name = std::filesystem::path(keptAside).filename().string();
        lbl_KeptAside->SetText(Cs_Localization_UITEXT::GetGameText(kKeptAsideText, name));
    }
    g_KeptAside->SetActive(true);
}

void RecordNotice::Update() {
    const bool notSaving = !PlayerPrefs::IsSaving();
    // The banner's own active state serves as the memory of the last frame, so the text is fetched
    // and set on a change, not on every frame.
    if (g_NotSaving == nullptr || g_NotSaving->activeSelf() == notSaving) return;
    if (lbl_NotSaving != nullptr) lbl_NotSaving->SetText(Cs_Localization_UITEXT::GetGameText(kNotSavingText));
    g_NotSaving->SetActive(notSaving);
}

bool RecordNotice::RefusePurchase() {
    if (PlayerPrefs::IsSaving()) return false;
    GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(kNoPurchaseText), "");
    return true;
}

}  // namespace qm
