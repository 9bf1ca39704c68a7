#include "scenes/LobbyRuneTab.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "progression/UIRuneInfo.h"
#include "progression/UIRuneManager.h"
#include "progression/UIRunePopupInfo.h"
#include "scenes/LobbyWidgets.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

using W = LobbyWidgets;

constexpr int kButtonDepth = 1;
constexpr int kPopupDepth = 10;

// One panel of four kinds (rows) by six runes (columns).
GameObject* BuildRuneList(UIRuneManager* screen, GameObject* root, const std::string& name, int firstKind) {
    GameObject* list = W::Panel(name, root, {0.0f, 100.0f});
    for (int row = 0; row < 4; ++row) {
        int kind = firstKind + row;
        for (int option = 1; option <= 6; ++option) {
            int index = 10 * kind + option;
            Vector2 at{-275.0f + 110.0f * static_cast<float>(option - 1),
                       300.0f - 170.0f * static_cast<float>(row)};
            GameObject* object =
                W::Blocker("Rune_" + std::to_string(index), list, at, 100, 140, kButtonDepth);
            auto* button = object->AddComponent<UIRuneInfo>();
            button->Index = index;
            button->_uiRuneManager = screen;
            button->sprite_IconBG = W::Picture("BG", object, {0.0f, 10.0f}, "rune_bg", 96, 96);
            button->sprite_Icon =
                W::Picture("Icon", object, {0.0f, 10.0f}, "rune_" + std::to_string(index), 80, 80);
            button->g_EnableGlow =
                W::Picture("Glow", object, {0.0f, 10.0f}, "rune_glow", 110, 110)->gameObject;
            button->lbl_RuneLevel = W::Text("Level", object, {0.0f, -55.0f}, "0/0");
            screen->_uiRuneInfo[static_cast<size_t>(index)] = button;
        }
    }
    return list;
}

void BuildUpgradePopup(UIRuneManager* screen, GameObject* root) {
    GameObject* popupObject = W::Blocker("RuneUpgradePopup", root, {0.0f, 0.0f}, 720, 1280, kPopupDepth);
    auto* popup = popupObject->AddComponent<UIRunePopupInfo>();
    popup->_uiRuneManager = screen;
    screen->_uiRunePopupInfo = popup;

    W::Caption("Question", popupObject, {0.0f, 200.0f}, 62);
    GameObject* marks = W::Panel("Marks", popupObject, {-60.0f, 120.0f});
    popup->_grid_type = marks->AddComponent<Grid>();
    popup->_grid_type->cellWidth = 60.0f;
    popup->sprite_Type01 = W::Picture("Element", marks, {0.0f, 0.0f}, "elements01", 48, 48);
    popup->sprite_Type02 = W::Picture("Archer", marks, {0.0f, 0.0f}, "icon_archer", 48, 48);
    popup->sprite_Type03 = W::Picture("Wizard", marks, {0.0f, 0.0f}, "icon_wizard", 48, 48);
    popup->lbl_AbilityText = W::Text("Ability", popupObject, {0.0f, 40.0f});

    GameObject* upgrade = W::Button("SetUpgrade", popupObject, {0.0f, -120.0f}, 220, 80, kPopupDepth + 1,
                                    [screen] { screen->SetUpgrade(); });
    W::Caption("Caption", upgrade, {-40.0f, 0.0f}, 63);
    W::Picture("RuneStoneIcon", upgrade, {30.0f, 0.0f}, "icon_runestone", 27, 27);
    popup->lbl_RunePrice = W::Text("Price", upgrade, {70.0f, 0.0f});
    // Lies over the upgrade button and takes its touches while the rune is locked.
    popup->g_UpgradeBlock =
        W::Blocker("UpgradeBlock", popupObject, {0.0f, -120.0f}, 220, 80, kPopupDepth + 2);
    W::Picture("Lock", popup->g_UpgradeBlock, {0.0f, 0.0f}, "icon_lock", 40, 48);

    W::Button("CloseButton", popupObject, {280.0f, 240.0f}, 60, 60, kPopupDepth + 1,
              [popupObject] { popupObject->SetActive(false); });
    popupObject->SetActive(false);
}

GameObject* BuildResetPopup(UIRuneManager* screen, GameObject* root) {
    GameObject* popup = W::Blocker("RuneResetPopup", root, {0.0f, 0.0f}, 720, 1280, kPopupDepth);
    W::Caption("Question", popup, {0.0f, 160.0f}, 64);
    W::Caption("ReturnTitle", popup, {-60.0f, 40.0f}, 65);
    Label* amount = W::Text("ReturnAmount", popup, {80.0f, 40.0f});
    W::Picture("GemIcon", popup, {-40.0f, -40.0f}, "icon_crystal", 27, 27);
    W::Text("Price", popup, {10.0f, -40.0f}, "50");
    GameObject* confirm = W::Button("ResetRune", popup, {110.0f, -140.0f}, 180, 70, kPopupDepth + 1,
                                    [screen] { screen->ResetRune(); });
    W::Caption("Caption", confirm, {0.0f, 0.0f}, 66);
    GameObject* cancel = W::Button("CancelButton", popup, {-110.0f, -140.0f}, 180, 70, kPopupDepth + 1,
                                   [popup] { popup->SetActive(false); });
    W::Caption("Caption", cancel, {0.0f, 0.0f}, 22);
    popup->SetActive(false);

    W::Button("ResetButton", root, {250.0f, -420.0f}, 160, 70, kButtonDepth, [screen, popup, amount] {
        amount->SetText(std::to_string(screen->GetRuneRefund()));
        popup->SetActive(true);
    });
    return popup;
}

}  // namespace

void BuildLobbyRuneTab(GameObject* tabRoot) {
    auto* screen = tabRoot->AddComponent<UIRuneManager>();

    W::Caption("Title", tabRoot, {0.0f, 560.0f}, 45);
    W::Button("InitList_ARCHER", tabRoot, {-120.0f, 480.0f}, 200, 70, kButtonDepth,
              [screen] { screen->InitList_ARCHER(); })
        ->AddComponent<Sprite>()
        ->spriteName = "icon_archer";
    W::Button("InitList_WIZARD", tabRoot, {120.0f, 480.0f}, 200, 70, kButtonDepth,
              [screen] { screen->InitList_WIZARD(); })
        ->AddComponent<Sprite>()
        ->spriteName = "icon_wizard";
    screen->RuneList_ARCHER = BuildRuneList(screen, tabRoot, "RuneList_ARCHER", 1);
    screen->RuneList_WIZARD = BuildRuneList(screen, tabRoot, "RuneList_WIZARD", 6);
    screen->RuneList_WIZARD->SetActive(false);

    BuildUpgradePopup(screen, tabRoot);
    GameObject* resetPopup = BuildResetPopup(screen, tabRoot);
    if (auto* ui = Engine::FindObjectOfType<UIManager>(true)) ui->g_RuneResetPopup = resetPopup;
}

}  // namespace qm
