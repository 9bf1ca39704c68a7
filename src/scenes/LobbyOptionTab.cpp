#include "scenes/LobbyOptionTab.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "scenes/LobbyWidgets.h"
#include "shell/OptionBtn.h"
#include "shell/OptionManager.h"

namespace qm {

namespace {

using W = LobbyWidgets;

constexpr int kButtonDepth = 1;

OptionBtn* AddOptionButton(OptionManager* window, GameObject* tabRoot, const std::string& name, Vector2 at,
                           OptionBtn::BUTTON_TYPE type) {
    GameObject* object = W::Blocker(name, tabRoot, at, 300, 90, kButtonDepth);
    auto* button = object->AddComponent<OptionBtn>();
    button->_BUTTON_TYPE = type;
    button->_OptionMng = window;
    W::Picture("BG", object, {0.0f, 0.0f}, "btn_option", 300, 90);
    return button;
}

// A switch row: its button with the on and off markers inside it.
void AddSwitch(OptionManager* window, GameObject* tabRoot, const std::string& name, float y,
               OptionBtn::BUTTON_TYPE type, const std::string& icon, GameObject*& on, GameObject*& off) {
    W::Picture("Icon_" + name, tabRoot, {-200.0f, y}, icon, 80, 80);
    GameObject* button = AddOptionButton(window, tabRoot, name, {100.0f, y}, type)->gameObject;
    on = W::Picture("g_" + name + "_ON", button, {0.0f, 0.0f}, "switch_on", 160, 70)->gameObject;
    off = W::Picture("g_" + name + "_OFF", button, {0.0f, 0.0f}, "switch_off", 160, 70)->gameObject;
    off->SetActive(false);
}

}  // namespace

void BuildLobbyOptionTab(GameObject* tabRoot) {
    auto* window = tabRoot->AddComponent<OptionManager>();
    W::Caption("Title", tabRoot, {0.0f, 560.0f}, 46);

    AddSwitch(window, tabRoot, "BGM", 360.0f, OptionBtn::BGM, "icon_bgm", window->g_BGM_ON,
              window->g_BGM_OFF);
    AddSwitch(window, tabRoot, "SFX", 240.0f, OptionBtn::SFX, "icon_sfx", window->g_SFX_ON,
              window->g_SFX_OFF);
    AddSwitch(window, tabRoot, "VIBRATION", 120.0f, OptionBtn::VIBRATION, "icon_vibration",
              window->g_VIBRATION_ON, window->g_VIBRATION_OFF);

    W::Caption(
        "Label",
        AddOptionButton(window, tabRoot, "OPTION_CS", {0.0f, -60.0f}, OptionBtn::OPTION_CS)->gameObject,
        {0.0f, 0.0f}, 39);
    W::Caption("Label",
               AddOptionButton(window, tabRoot, "OPTION_COUPON", {0.0f, -180.0f}, OptionBtn::OPTION_COUPON)
                   ->gameObject,
               {0.0f, 0.0f}, 40);
    W::Picture(
        "Icon",
        AddOptionButton(window, tabRoot, "OPTION_ACHIEVEMENT", {0.0f, -300.0f}, OptionBtn::OPTION_ACHIEVEMENT)
            ->gameObject,
        {0.0f, 0.0f}, "icon_achievement", 64, 64);
}

}  // namespace qm
