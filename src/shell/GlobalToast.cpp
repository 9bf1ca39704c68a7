/*
 * Shows short messages in one of two ways. The text form tints the label and shows the text it is
 * given; the index forms tint the background and show the stored MSG. Both restart the tweens and
 * activate the toast through Replay, so a new message during an old one begins the animation
 * again.
 */
#include "shell/GlobalToast.h"

#include <optional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"

namespace qm {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kMessageColors[] = {
    {"red", {0.9607843f, 0.23529412f, 0.23529412f, 1.0f}},
    {"green", {0.2784314f, 0.92156863f, 0.43529412f, 1.0f}},
    {"blue", {0.21568628f, 0.6901961f, 1.0f, 1.0f}},
    {"purple", {0.7607843f, 0.21176471f, 1.0f, 1.0f}},
    {"orange", {1.0f, 0.7176471f, 0.0627451f, 1.0f}},
    {"mint", {0.18039216f, 0.91764706f, 0.8509804f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
};

// Has no "mint" or "white", so these names tint a message but leave the background as it was.
constexpr NamedColor kBackgroundColors[] = {
    {"red", {1.0f, 0.08235294f, 0.05882353f, 1.0f}},
    {"green", {0.0f, 0.5647059f, 0.2627451f, 1.0f}},
    {"blue", {0.015686275f, 0.34117648f, 0.6627451f, 1.0f}},
    {"purple", {0.38431373f, 0.2f, 0.6117647f, 1.0f}},
    {"orange", {0.5411765f, 0.32156864f, 0.047058824f, 1.0f}},
};

template <size_t N>
std::optional<Color> Find(const NamedColor (&table)[N], std::string_view name) {
    // Returning nothing for an unknown name lets callers keep the present colour instead of
    // falling back to a default.
    for (const NamedColor& entry : table) {
        if (entry.name == name) return entry.color;
    }
    return std::nullopt;
}

void Restart(Tween* tween) {
    // Each tween is optional; a missing one only drops its part of the animation.
    if (tween == nullptr) return;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
}

}  // namespace

void GlobalToast::Replay() {
    Restart(_tweenScale);
    Restart(_tweenAlpha);
    Restart(_tweenPosition);
    if (oGlobalToast != nullptr) oGlobalToast->SetActive(true);
}

void GlobalToast::ShowGlobalToast(const std::string& Text, const std::string& isColor) {
    if (lbl_Msg != nullptr) {
        if (std::optional<Color> tint = Find(kMessageColors, isColor)) lbl_Msg->color = *tint;
    }
    Replay();
    // The text goes straight to the label and is not kept in MSG, so a later call of an index form
    // does not repeat it.
    if (lbl_Msg != nullptr) lbl_Msg->SetText(Text);
}

void GlobalToast::ShowGlobalToast(int index, const std::string& isColor) {
    ShowGlobalToast(index, "", isColor);
}

void GlobalToast::ShowGlobalToast(int /*index*/, const std::string& /*text*/, const std::string& isColor) {
    if (sprite_BG != nullptr) {
        if (std::optional<Color> tint = Find(kBackgroundColors, isColor)) sprite_BG->color = *tint;
    }
    Replay();
    // MSG is a public field that no method here sets; it has to be filled from outside for this
    // form to show a message.
    if (lbl_Msg != nullptr) lbl_Msg->SetText(MSG);
}

void GlobalToast::TextIndex(int /*index*/, const std::string& /*sz_text*/) {}

}  // namespace qm
