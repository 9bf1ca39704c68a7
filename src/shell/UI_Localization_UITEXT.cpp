/*
 * OnEnable builds the text anew, so a changed index or value shows only after re-enabling.
 */
#include "shell/UI_Localization_UITEXT.h"

#include "platform/Label.h"
#include "shell/Cs_Localization_UITEXT.h"

namespace qm {

void UI_Localization_UITEXT::OnEnable() {
    if (lbl_Text == nullptr) return;
    lbl_Text->SetText(Cs_Localization_UITEXT::GetGameText(index, value01, value02, value03));
}

}  // namespace qm
