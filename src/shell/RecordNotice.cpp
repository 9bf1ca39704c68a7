/*
 * Tells the player about trouble with the stored record. Start reports a record kept aside, Update
 * keeps the banner in step with whether saving works, and purchases ask RefusePurchase first; all
 * three go by what PlayerPrefs reports.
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
    if (PlayerPrefs::KeptAside().empty() || g_KeptAside == nullptr) return;
    if (lbl_KeptAside != nullptr) lbl_KeptAside->SetText(KeptAsideText());
    g_KeptAside->SetActive(true);
}

std::string RecordNotice::KeptAsideText() {
    // The file's name: the log has the whole path.
    const std::string name = std::filesystem::path(PlayerPrefs::KeptAside()).filename().string();
    return Cs_Localization_UITEXT::GetGameText(kKeptAsideText, name);
}

void RecordNotice::Update() {
    const bool notSaving = !PlayerPrefs::IsSaving();
    // The banner's own active state serves as the memory of the last frame, so the label is
    // rewritten only when saving stops or resumes.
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
