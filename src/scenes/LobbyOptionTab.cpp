/*
 * Builds the option tab's controls as child objects of the tab root and connects them to one
 * OptionManager placed on that root. Buttons made by the shared helper carry a type and a pointer
 * back to that manager. Switch rows also hand their on and off marker objects to the manager's
 * fields. The language button stands apart, with its own component and no link to the manager.
 */
#include "scenes/LobbyOptionTab.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "scenes/Widgets.h"
#include "shell/LanguageOption.h"
#include "shell/OptionBtn.h"
#include "shell/OptionManager.h"

namespace qm {

namespace {

using W = Widgets;

constexpr int kButtonDepth = 1;
constexpr Color kDisabledFace{0.55f, 0.55f, 0.55f, 0.6f};
constexpr Color kDisabledText{0.6f, 0.6f, 0.6f, 1.0f};
constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 100;

OptionBtn* AddOptionButton(OptionManager* window, GameObject* tabRoot, const std::string& name, Vector2 at,
                           OptionBtn::BUTTON_TYPE type) {
    GameObject* object = W::Blocker(name, tabRoot, at, kButtonWidth, kButtonHeight, kButtonDepth);
    auto* button = object->AddComponent<OptionBtn>();
    button->_BUTTON_TYPE = type;
    button->_OptionMng = window;
    W::Picture("BG", object, {0.0f, 0.0f}, "btn_option", kButtonWidth, kButtonHeight);
    return button;
}

// A switch row: its button with the on and off markers inside it.
void AddSwitch(OptionManager* window, GameObject* tabRoot, const std::string& name, float y,
               OptionBtn::BUTTON_TYPE type, const std::string& icon, GameObject*& on, GameObject*& off) {
    // The icon hangs on the tab root, outside the button: it spans x -200 to -120, while the
    // button centred at 80 spans -80 to 240.
    W::Picture("Icon_" + name, tabRoot, {-160.0f, y}, icon, 80, 80);
    GameObject* button = AddOptionButton(window, tabRoot, name, {80.0f, y}, type)->gameObject;
    on = W::Picture("g_" + name + "_ON", button, {0.0f, 0.0f}, "switch_on", 170, 72)->gameObject;
    off = W::Picture("g_" + name + "_OFF", button, {0.0f, 0.0f}, "switch_off", 170, 72)->gameObject;
    // Both markers share one spot, so one has to be hidden; a new row shows "on".
    off->SetActive(false);
}

}  // namespace

void BuildLobbyOptionTab(GameObject* tabRoot) {
    // Must exist before the rows, which store this pointer and write into its marker fields.
    auto* window = tabRoot->AddComponent<OptionManager>();
    W::Sized(W::Caption("Title", tabRoot, {0.0f, 485.0f}, 46), 36.0f, 600.0f);

    // The three switches, each beside its icon, then the buttons that lead elsewhere.
    AddSwitch(window, tabRoot, "BGM", 370.0f, OptionBtn::BGM, "icon_bgm", window->g_BGM_ON,
              window->g_BGM_OFF);
    // Rows step down by 120, which leaves 20 between buttons 100 high.
    AddSwitch(window, tabRoot, "SFX", 250.0f, OptionBtn::SFX, "icon_sfx", window->g_SFX_ON,
              window->g_SFX_OFF);
    AddSwitch(window, tabRoot, "VIBRATION", 130.0f, OptionBtn::VIBRATION, "icon_vibration",
              window->g_VIBRATION_ON, window->g_VIBRATION_OFF);

    W::Sized(
        W::Caption(
            "Label",
            AddOptionButton(window, tabRoot, "OPTION_CS", {0.0f, -40.0f}, OptionBtn::OPTION_CS)->gameObject,
            {0.0f, 0.0f}, 39),
        32.0f, kButtonWidth - 24.0f);
    // The game redeems no coupons: the button looks disabled, so that its silence is no surprise.
    GameObject* coupon =
        AddOptionButton(window, tabRoot, "OPTION_COUPON", {0.0f, -165.0f}, OptionBtn::OPTION_COUPON)
            ->gameObject;
    W::Sized(W::Caption("Label", coupon, {0.0f, 0.0f}, 40), 32.0f, kButtonWidth - 24.0f)->color =
        kDisabledText;
    // Relies on the BG picture from AddOptionButton being the sprite this search finds; another
    // picture placed ahead of it could be tinted instead.
    coupon->GetComponentInChildren<Sprite>(true)->color = kDisabledFace;
    W::Picture(
        "Icon",
        AddOptionButton(window, tabRoot, "OPTION_ACHIEVEMENT", {0.0f, -290.0f}, OptionBtn::OPTION_ACHIEVEMENT)
            ->gameObject,
        {0.0f, 0.0f}, "icon_achievement", 72, 72);

    // Built without AddOptionButton, so it gets no OptionBtn type.
    GameObject* language =
        W::Blocker("OPTION_LANGUAGE", tabRoot, {0.0f, -415.0f}, kButtonWidth, kButtonHeight, kButtonDepth);
    W::Picture("BG", language, {0.0f, 0.0f}, "btn_option", kButtonWidth, kButtonHeight);
    language->AddComponent<LanguageOption>()->lbl_Choice =
        W::Sized(W::Text("Label", language, {0.0f, 0.0f}), 30.0f, kButtonWidth - 24.0f);
}

}  // namespace qm
