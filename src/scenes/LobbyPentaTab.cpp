#include "scenes/LobbyPentaTab.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonInfoPopup.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIPentagonPieceInfo.h"
#include "scenes/LobbyWidgets.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

using W = LobbyWidgets;

constexpr int kEntryDepth = 1;
constexpr int kMenuDepth = 5;
constexpr int kPopupDepth = 10;

// One inventory entry showing item `index`: its picture, type, tier, the equipped mark and the
// new-item badge.
Template EntryTemplate(int index) {
    return [index]() {
        GameObject* root =
            W::Blocker("Penta_" + std::to_string(index), nullptr, {0.0f, 0.0f}, 110, 110, kEntryDepth);
        auto* entry = root->AddComponent<UIPentagonInfo>();
        entry->Index = index;
        PentagonData::SetPentaImage(W::Picture("Image", root, {0.0f, 0.0f}, "", 100, 100), index);
        PentagonData::SetPentaWarriorType(W::Picture("Type", root, {-36.0f, 36.0f}, "", 24, 24), index);
        PentagonData::SetPentaTierImage(W::Picture("Tier", root, {30.0f, -38.0f}, "", 12, 18), index);
        entry->g_EquipImage = W::Picture("Equip", root, {36.0f, 36.0f}, "icon_equip", 28, 28)->gameObject;
        entry->g_EquipImage->SetActive(false);
        entry->g_NewImage = W::Picture("New", root, {-30.0f, -36.0f}, "icon_new", 36, 20)->gameObject;
        entry->g_NewImage->SetActive(false);
        return root;
    };
}

void BuildEquipment(UIPentagonManager* screen, GameObject* root) {
    GameObject* slots = W::Panel("EquipSlots", root, {0.0f, 420.0f});
    for (int slot = 1; slot <= 6; ++slot) {
        // The six slots stand around a pentagon-like ring, two rows of three.
        float x = -220.0f + 220.0f * static_cast<float>((slot - 1) % 3);
        float y = slot <= 3 ? 70.0f : -70.0f;
        GameObject* frame = W::Panel("Slot0" + std::to_string(slot), slots, {x, y});
        W::Picture("Frame", frame, {0.0f, 0.0f}, "slot_frame", 120, 120);
        auto* piece = frame->AddComponent<UIPentagonPieceInfo>();
        piece->sprite_Image = W::Picture("Image", frame, {0.0f, 0.0f}, "", 100, 100);
        piece->sprite_Image->gameObject->SetActive(false);
        screen->_uiPentagonPieceInfo[static_cast<size_t>(slot - 1)] = piece;
    }

    W::Caption("EquipOptionTitle", root, {-180.0f, 250.0f}, 48);
    GameObject* options = W::Panel("OptionGrid", root, {-300.0f, 210.0f});
    screen->_OptionGrid = options->AddComponent<Grid>();
    screen->_OptionGrid->arrangement = Grid::Arrangement::Vertical;
    screen->_OptionGrid->cellHeight = 34.0f;
    for (int option = 1; option <= 6; ++option) {
        GameObject* row = W::Panel("Option0" + std::to_string(option), options, {0.0f, 0.0f});
        screen->sprite_OptionIcon[static_cast<size_t>(option - 1)] =
            W::Picture("Icon", row, {0.0f, 0.0f}, "icon_archer", 28, 28);
        screen->lbl_OptionText[static_cast<size_t>(option - 1)] = W::Text("Text", row, {30.0f, 0.0f});
        row->SetActive(false);
    }

    static constexpr int kSetTitles[2] = {49, 50};
    for (size_t set = 0; set < 2; ++set) {
        GameObject* row = W::Panel("SetOption0" + std::to_string(set + 1), root,
                                   {80.0f, 250.0f - 110.0f * static_cast<float>(set)});
        W::Caption("Title", row, {0.0f, 0.0f}, kSetTitles[set]);
        screen->g_NoSetOptionText[set] = W::Caption("NoSet", row, {0.0f, -40.0f}, 38)->gameObject;
        screen->lbl_SetOptionText[set] = W::Text("Text", row, {30.0f, -40.0f});
        screen->sprite_SetOptionIcon[set] =
            W::Picture("Icon", screen->lbl_SetOptionText[set]->gameObject, {-30.0f, 0.0f}, "", 28, 28);
        screen->lbl_SetOptionText[set]->gameObject->SetActive(false);
    }
}

void BuildInventory(UIPentagonManager* screen, GameObject* root) {
    W::Caption("InventoryTitle", root, {-260.0f, 0.0f}, 43);
    screen->lbl_PentaHaveCount = W::Text("HaveCount", root, {-150.0f, 0.0f}, "0/60");

    GameObject* scroll = W::Panel("Scroll", root, {0.0f, -60.0f});
    screen->_scrollView_Slot = scroll->AddComponent<ScrollView>();
    GameObject* slots = W::Panel("Slots", scroll, {-270.0f, 0.0f});
    screen->_SlotParent = slots->AddComponent<Grid>();
    screen->_SlotParent->cellWidth = 135.0f;
    screen->_SlotParent->cellHeight = 135.0f;
    screen->_SlotParent->maxPerLine = 5;

    for (int index = 100; index < 1000; ++index) {
        if (PentagonData::IsPentaIndex(index))
            screen->_uiPentagonInfo[static_cast<size_t>(index)] = EntryTemplate(index);
    }
}

void BuildFilter(UIPentagonManager* screen, GameObject* root) {
    GameObject* button = W::Button("SortButton", root, {280.0f, 0.0f}, 70, 70, kEntryDepth,
                                   [screen] { screen->ShowSortList(); });
    screen->sprite_SortImage = button->AddComponent<Sprite>();
    screen->sprite_SortImage->spriteName = "icon_all";

    GameObject* menu = W::Panel("SortList", root, {280.0f, -290.0f});
    screen->g_SortList = menu;
    struct Choice {
        const char* name;
        const char* sprite;
        void (UIPentagonManager::*pick)();
    };
    static constexpr Choice kChoices[7] = {
        {"Sort_ALL", "icon_all", &UIPentagonManager::SetSort_ALL},
        {"Sort_01", "icon_pc06", &UIPentagonManager::SetSort_01},
        {"Sort_02", "icon_pc01", &UIPentagonManager::SetSort_02},
        {"Sort_03", "icon_pc02", &UIPentagonManager::SetSort_03},
        {"Sort_04", "icon_pc03", &UIPentagonManager::SetSort_04},
        {"Sort_05", "icon_pc04", &UIPentagonManager::SetSort_05},
        {"Sort_06", "icon_pc05", &UIPentagonManager::SetSort_06},
    };
    for (size_t k = 0; k < 7; ++k) {
        const Choice& choice = kChoices[k];
        GameObject* item = W::Button(choice.name, menu, {0.0f, 240.0f - 80.0f * static_cast<float>(k)}, 70,
                                     70, kMenuDepth, [screen, pick = choice.pick] { (screen->*pick)(); });
        item->AddComponent<Sprite>()->spriteName = choice.sprite;
        screen->g_SortSelectImage[k] =
            W::Picture("Select", item, {0.0f, 0.0f}, "select_mark", 76, 76)->gameObject;
        screen->g_SortSelectImage[k]->SetActive(k == 0);
    }
    menu->SetActive(false);
}

void BuildPopup(UIPentagonManager* screen, GameObject* root) {
    GameObject* popupObject = W::Blocker("PentaInfoPopup", root, {0.0f, 0.0f}, 720, 1280, kPopupDepth);
    auto* popup = popupObject->AddComponent<UIPentagonInfoPopup>();
    popup->_uiPentagonManager = screen;
    screen->_uiPentagonInfoPopup = popup;

    W::Caption("Title", popupObject, {0.0f, 300.0f}, 47);
    popup->sprite_PentaImage = W::Picture("Image", popupObject, {0.0f, 180.0f}, "", 160, 160);
    popup->sprite_PentaWarriorType = W::Picture("Type", popupObject, {-60.0f, 240.0f}, "", 32, 32);
    popup->sprite_PentaGrade = W::Picture("Tier", popupObject, {60.0f, 120.0f}, "", 12, 18);
    popup->lbl_PentalName = W::Text("Name", popupObject, {0.0f, 80.0f});
    popup->sprite_OptionWarriorType01 = W::Picture("OptionType01", popupObject, {-200.0f, 20.0f}, "", 28, 28);
    popup->lbl_Option01 = W::Text("Option01", popupObject, {-160.0f, 20.0f});
    W::Caption("SetTitle01", popupObject, {-200.0f, -30.0f}, 49);
    popup->sprite_OptionWarriorType02 =
        W::Picture("OptionType02", popupObject, {-200.0f, -70.0f}, "", 28, 28);
    popup->lbl_Option02 = W::Text("Option02", popupObject, {-160.0f, -70.0f});
    W::Caption("SetTitle02", popupObject, {-200.0f, -120.0f}, 50);
    popup->sprite_OptionElementalType03 =
        W::Picture("OptionElement03", popupObject, {-200.0f, -160.0f}, "", 28, 28);
    popup->lbl_Option03 = W::Text("Option03", popupObject, {-160.0f, -160.0f});

    popup->g_EquipButton = W::Button("SetEquip", popupObject, {-120.0f, -260.0f}, 180, 70, kPopupDepth + 1,
                                     [popup] { popup->SetEquip(); });
    W::Caption("Caption", popup->g_EquipButton, {0.0f, 0.0f}, 51);
    popup->g_ClearButton = W::Button("SetClear", popupObject, {-120.0f, -260.0f}, 180, 70, kPopupDepth + 1,
                                     [popup] { popup->SetClear(); });
    W::Caption("Caption", popup->g_ClearButton, {0.0f, 0.0f}, 52);
    W::Button("SetRemove", popupObject, {120.0f, -260.0f}, 180, 70, kPopupDepth + 1,
              [popup] { popup->SetRemove(); })
        ->AddComponent<Sprite>()
        ->spriteName = "icon_trash";
    W::Button("CloseButton", popupObject, {280.0f, 320.0f}, 60, 60, kPopupDepth + 1,
              [popupObject] { popupObject->SetActive(false); });
    popupObject->SetActive(false);
}

}  // namespace

void BuildLobbyPentaTab(GameObject* tabRoot) {
    // The pictures' atlases are the lobby's; a lobby that names none gets the game's two.
    if (auto* ui = Engine::FindObjectOfType<UIManager>(true)) {
        if (ui->atals_Pentas[0].empty()) ui->atals_Pentas[0] = "Penta_Archer";
        if (ui->atals_Pentas[1].empty()) ui->atals_Pentas[1] = "Penta_Wizard";
    }

    auto* screen = tabRoot->AddComponent<UIPentagonManager>();
    // The record keeper of the lobby lives beside the tab, so it comes alive with the lobby even
    // while the tab is hidden.
    auto* data = GameObject::Create("PentagonData", tabRoot->parent())->AddComponent<PentagonData>();
    data->_uiPentagonManager = screen;
    screen->_pentagonData = data;

    BuildEquipment(screen, tabRoot);
    BuildInventory(screen, tabRoot);
    BuildFilter(screen, tabRoot);
    BuildPopup(screen, tabRoot);
}

}  // namespace qm
