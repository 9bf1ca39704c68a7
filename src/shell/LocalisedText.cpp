/*
 * Remakes label texts from the text table: one label from its own maker as it is enabled, or every
 * caption and made text the engine finds.
 */
#include "shell/LocalisedText.h"

#include "platform/Engine.h"
#include "platform/Label.h"
#include "shell/UI_Localization_UITEXT.h"

namespace qm {

void LocalisedText::OnEnable() {
    if (lbl_Text != nullptr && text) lbl_Text->SetText(text());
}

void LocalisedText::RefreshShown() {
    for (UI_Localization_UITEXT* caption : Engine::FindObjectsOfType<UI_Localization_UITEXT>())
        caption->OnEnable();
    for (LocalisedText* made : Engine::FindObjectsOfType<LocalisedText>()) made->OnEnable();
}

}  // namespace qm
