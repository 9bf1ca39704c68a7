/*
 * Builds the rune screen under a lobby tab: two switchable rune lists, an upgrade popup and a
 * reset popup. BuildLobbyRuneTab first adds the UIRuneManager and hands it to each builder, which
 * stores the widgets it makes in that component's fields and sends button presses back to it.
 * Creation order is also drawing order here, so the popups are built after the lists they must
 * cover. Everything is made once; opening, closing and switching only toggle objects between
 * active and inactive.
 */
#include "scenes/LobbyRuneTab.h"

#include <string>
#include <tuple>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "progression/UIRuneInfo.h"
#include "progression/UIRuneManager.h"
#include "progression/UIRunePopupInfo.h"
#include "scenes/Widgets.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

using W = Widgets;

constexpr int kButtonDepth = 1;
// Well above kButtonDepth so an open popup takes touches before the runes; its own buttons use +1
// and the cover over the upgrade button +2.
constexpr int kPopupDepth = 10;
constexpr float kSwitchY = 408.0f;  ///< the archer and wizard list switches
// Distance from the centre; the archer switch uses it negated, and the build loop tells the two
// switches apart by that sign.
constexpr float kSwitchX = 120.0f;

// A popup's panel over the dimmed screen.
GameObject* Popup(const std::string& name, GameObject* root, int width, int height) {
    GameObject* popup = W::Backdrop(name, root, kPopupDepth);
    W::Picture("BG", popup, {0.0f, 0.0f}, "popup_bg", width, height);
    return popup;
}

// One panel of four kinds (rows) by six runes (columns).
GameObject* BuildRuneList(UIRuneManager* screen, GameObject* root, const std::string& name, int firstKind,
                          float markX) {
    // Both lists sit at the same origin and so overlap; only one should be active at a time.
    GameObject* list = W::Panel(name, root, {0.0f, 0.0f});
    for (int row = 0; row < 4; ++row) {
        int kind = firstKind + row;
        for (int option = 1; option <= 6; ++option) {
            // The tens digit is the kind and the units digit the option. With firstKind 1, row 1
            // and option 3 give index 23, placed at x = -275 + 220 = -55 and y = 290 - 170 = 120.
            int index = 10 * kind + option;
            Vector2 at{-275.0f + 110.0f * static_cast<float>(option - 1),
                       290.0f - 170.0f * static_cast<float>(row)};
            GameObject* object =
                W::Blocker("Rune_" + std::to_string(index), list, at, 104, 150, kButtonDepth);
            auto* button = object->AddComponent<UIRuneInfo>();
            button->Index = index;
            button->_uiRuneManager = screen;
            button->sprite_IconBG = W::Picture("BG", object, {0.0f, 10.0f}, "rune_bg", 96, 96);
            button->sprite_Icon =
                W::Picture("Icon", object, {0.0f, 10.0f}, "rune_" + std::to_string(index), 80, 80);
            button->g_EnableGlow =
                W::Picture("Glow", object, {0.0f, 10.0f}, "rune_glow", 110, 110)->gameObject;
            button->lbl_RuneLevel = W::Sized(W::Text("Level", object, {0.0f, -52.0f}, "0/0"), 27.0f, 104.0f);
            // Stored by index, not by position, so the container must reach 96 and the numbers
            // between valid runes are left untouched here.
            screen->_uiRuneInfo[static_cast<size_t>(index)] = button;
        }
    }
    // Each list underlines its own switch, so the shown one marks which list is open.
    W::Picture("ListMark", list, {markX, kSwitchY - 44.0f}, "select_mark", 120, 8);
    return list;
}

// Links popup and screen both ways, then leaves the popup hidden. The ability and price labels get
// no text here.
void BuildUpgradePopup(UIRuneManager* screen, GameObject* root) {
    GameObject* popupObject = Popup("RuneUpgradePopup", root, 600, 500);
    auto* popup = popupObject->AddComponent<UIRunePopupInfo>();
    popup->_uiRuneManager = screen;
    screen->_uiRunePopupInfo = popup;

    W::Sized(W::Caption("Question", popupObject, {0.0f, 190.0f}, 62), 28.0f, 560.0f);
    // The three marks share one position because the grid spaces them: cells of 60 leave 12
    // between pictures 48 wide.
    GameObject* marks = W::Panel("Marks", popupObject, {-60.0f, 115.0f});
    popup->_grid_type = marks->AddComponent<Grid>();
    popup->_grid_type->cellWidth = 60.0f;
    popup->sprite_Type01 = W::Picture("Element", marks, {0.0f, 0.0f}, "elements01", 48, 48);
    popup->sprite_Type02 = W::Picture("Archer", marks, {0.0f, 0.0f}, "icon_archer", 48, 48);
    popup->sprite_Type03 = W::Picture("Wizard", marks, {0.0f, 0.0f}, "icon_wizard", 48, 48);
    popup->lbl_AbilityText = W::Sized(W::Text("Ability", popupObject, {0.0f, 35.0f}), 32.0f, 560.0f);

    // The price rides on the upgrade button: the word, the rune stone, the amount.
    GameObject* upgrade = W::Button("SetUpgrade", popupObject, {0.0f, -75.0f}, 280, 90, kPopupDepth + 1,
                                    [screen] { screen->SetUpgrade(); });
    W::Picture("Face", upgrade, {0.0f, 0.0f}, "btn_yellow", 280, 90);
    W::Sized(W::Caption("Caption", upgrade, {-55.0f, 0.0f}, 63), 30.0f, 140.0f);
    W::Picture("RuneStoneIcon", upgrade, {38.0f, 0.0f}, "icon_runestone", 34, 34);
    popup->lbl_RunePrice = W::Sized(W::Text("Price", upgrade, {85.0f, 0.0f}), 30.0f, 70.0f);
    // Lies over the upgrade button and takes its touches while the rune is locked.
    popup->g_UpgradeBlock = W::Blocker("UpgradeBlock", popupObject, {0.0f, -75.0f}, 280, 90, kPopupDepth + 2);
    // Slightly transparent, so the button and its price still show faintly through the cover.
    W::Picture("Cover", popup->g_UpgradeBlock, {0.0f, 0.0f}, "btn_gray", 280, 90)->color.a = 0.85f;
    W::Picture("Lock", popup->g_UpgradeBlock, {0.0f, 0.0f}, "icon_lock", 40, 48);

    W::Faced(W::Button("CloseButton", popupObject, {0.0f, -185.0f}, 200, 80, kPopupDepth + 1,
                       [popupObject] { popupObject->SetActive(false); }),
             "btn_gray", 200, 80, 22);
    popupObject->SetActive(false);
}

// Returns the popup, not the button, so the caller can register it with the UIManager.
GameObject* BuildResetPopup(UIRuneManager* screen, GameObject* root) {
    // The button first: what is made later is drawn over it, and the popup must be.
    GameObject* open = W::Faced(W::Blocker("ResetButton", root, {215.0f, -385.0f}, 220, 90, kButtonDepth),
                                "btn_gray", 220, 90, 66);
    GameObject* popup = Popup("RuneResetPopup", root, 600, 460);
    W::Sized(W::Caption("Question", popup, {0.0f, 176.0f}, 64), 28.0f, 560.0f);
    // What comes back, then what the reset costs.
    W::Sized(W::Caption("ReturnTitle", popup, {-70.0f, 45.0f}, 65), 28.0f, 230.0f);
    W::Picture("ReturnIcon", popup, {75.0f, 45.0f}, "icon_runestone", 34, 34);
    Label* amount = W::Sized(W::Text("ReturnAmount", popup, {130.0f, 45.0f}), 30.0f, 90.0f);
    W::Picture("GemIcon", popup, {-30.0f, -30.0f}, "icon_crystal", 34, 34);
    // Fixed text, so it has to be kept in step by hand with what a reset costs.
    W::Sized(W::Text("Price", popup, {25.0f, -30.0f}, "50"), 30.0f, 100.0f);
    W::Faced(W::Button("ResetRune", popup, {130.0f, -150.0f}, 220, 90, kPopupDepth + 1,
                       [screen] { screen->ResetRune(); }),
             "btn_yellow", 220, 90, 66);
    W::Faced(W::Button("CancelButton", popup, {-130.0f, -150.0f}, 220, 90, kPopupDepth + 1,
                       [popup] { popup->SetActive(false); }),
             "btn_gray", 220, 90, 22);
    popup->SetActive(false);

    // The Button component is added last because its handler needs the popup and the amount label,
    // which are made after the button's object. The refund is read on each opening, before the
    // popup shows, so the number reflects the current runes.
    open->AddComponent<Button>()->onClick.push_back([screen, popup, amount] {
        amount->SetText(std::to_string(screen->GetRuneRefund()));
        popup->SetActive(true);
    });
    return popup;
}

}  // namespace

void BuildLobbyRuneTab(GameObject* tabRoot) {
    auto* screen = tabRoot->AddComponent<UIRuneManager>();

    // The title under the player panel, the two lists' switches under it, then the runes.
    W::Sized(W::Caption("Title", tabRoot, {0.0f, 485.0f}, 45), 36.0f, 600.0f);
    for (auto [name, icon, x] : {std::tuple{"InitList_ARCHER", "icon_archer", -kSwitchX},
                                 std::tuple{"InitList_WIZARD", "icon_wizard", kSwitchX}}) {
        // A plain bool copied into the handler, which outlives this loop pass: x = -120 gives the
        // archer list, x = 120 the wizard list.
        const bool archer = x < 0.0f;
        GameObject* button = W::Button(name, tabRoot, {x, kSwitchY}, 200, 80, kButtonDepth, [screen, archer] {
            archer ? screen->InitList_ARCHER() : screen->InitList_WIZARD();
        });
        W::AddSprite(button, icon, 76, 76);
    }
    // First kinds 1 and 6 give indices 11 to 46 and 61 to 96, so the two lists share _uiRuneInfo
    // without overwriting each other.
    screen->RuneList_ARCHER = BuildRuneList(screen, tabRoot, "RuneList_ARCHER", 1, -kSwitchX);
    screen->RuneList_WIZARD = BuildRuneList(screen, tabRoot, "RuneList_WIZARD", 6, kSwitchX);
    // The archer list is therefore the one showing at first, with its own mark under its switch.
    screen->RuneList_WIZARD->SetActive(false);

    BuildUpgradePopup(screen, tabRoot);
    GameObject* resetPopup = BuildResetPopup(screen, tabRoot);
    // Without a UIManager only this registration is skipped; the reset button still opens the
    // popup through its captured pointer.
    if (auto* ui = Engine::FindObjectOfType<UIManager>(true)) ui->g_RuneResetPopup = resetPopup;
}

}  // namespace qm
