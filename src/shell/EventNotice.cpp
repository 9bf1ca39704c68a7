/*
 * Shows the notice banner: sets the tint, updates the stored message, restarts both tweens,
 * activates the banner and writes the text. A missing label, tween or banner object is skipped and
 * the rest still runs.
 */
#include "shell/EventNotice.h"

#include <string_view>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"

namespace qm {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kLabelColors[] = {
    {"red", {1.0f, 0.16078432f, 0.16078432f, 1.0f}},
    {"green", {0.44313726f, 0.8745098f, 0.36078432f, 1.0f}},
    {"blue", {0.39215687f, 0.8745098f, 0.972549f, 1.0f}},
    {"gold", {1.0f, 0.7647059f, 0.0f, 1.0f}},
};

void Restart(Tween* tween) {
    if (tween == nullptr) return;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
}

}  // namespace

void EventNotice::ShowEventNotice(int index, const std::string& text, const std::string& isColor) {
    if (lbl_Msg != nullptr) {
        for (const NamedColor& entry : kLabelColors) {
            // An unlisted name matches no entry, so the label keeps the colour of the notice
            // before.
            if (entry.name == isColor) lbl_Msg->color = entry.color;
        }
    }
    // Must come before SetText, which shows MSG; with an index other than 121 the earlier message
    // is shown again.
    TextIndex(index, text);
    Restart(_tweenScale);
    Restart(_tweenAlpha);
    if (oGlobalToast != nullptr) oGlobalToast->SetActive(true);
    if (lbl_Msg != nullptr) lbl_Msg->SetText(MSG);
}

void EventNotice::TextIndex(int index, const std::string& sz_text) {
    if (index == kStoredMessage) MSG = sz_text;
}

}  // namespace qm
