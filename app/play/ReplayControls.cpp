#include "play/ReplayControls.h"

#include <string>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "scenes/Widgets.h"
#include "shell/ExtraTexts.h"

namespace qm::play {

namespace {

// The top bar's left end, clear of the stage, the gold and the battle's buttons.
constexpr Vector2 kLineAt{-230.0f, 590.0f};

}  // namespace

void ReplayControls::Show() {
    GameObject* ui = GameObject::Find("UI Root");
    if (ui == nullptr) return;
    // A label takes no touch, so the battle's own touches reach what they reached when it was played.
    line_ = Widgets::Sized(Widgets::Text("lbl_ReplayControls", ui, kLineAt), 22.0f, 240.0f);
    Refresh();
}

std::string ReplayControls::caption() const {
    return held_ ? ExtraTexts::Get(ExtraTexts::REPLAY_HELD)
                 : ExtraTexts::Format(ExtraTexts::REPLAY_SHOWN, {std::to_string(speed_)});
}

bool ReplayControls::Press(std::string_view key) {
    if (key == "escape") return true;
    if (key == "space") held_ = !held_;
    if (key == "s") speed_ = speed_ % kFastestSpeed + 1;
    Refresh();
    return false;
}

bool ReplayControls::Tap(Vector2 screen) {
    const Collider* hit = Input::HitTest(screen);
    if (hit == nullptr) return false;
    const GameObject* object = hit->gameObject;
    if (object->MatchesPath("btn_Pause")) return Press("space");
    if (object->MatchesPath("btn_Speed")) return Press("s");
    return object->MatchesPath("GotoLobby");
}

void ReplayControls::Refresh() {
    if (line_ != nullptr) line_->SetText(caption());
}

}  // namespace qm::play
